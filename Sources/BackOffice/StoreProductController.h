#pragma once

#include <QStringList>
#include <utility>

#include "Canvas/WidgetDropZoneImage.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QObject>
#include <QPointer>

class FlippedView;
class PriceField;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// The product form of the Store tab, shared by the local and the cloud
// product lists: name, subtitle, category, price, description and picture of
// the product the list hands it, edited in place. The form only marks itself
// modified and tells its list: edited() after every change (the list's row
// follows it), editingEnded() when a field is left or a choice or picture
// is made; the list decides when the product is saved.
//
// The description is kept three ways that always describe the same text: the
// plain text, the rich text package and an HTML fragment.
class StoreProductController : public QObject, public WidgetDropZoneImageDataSource, public WidgetDropZoneImageDelegate {
    Q_OBJECT
public:
    static StoreProductController* sharedController();

    QWidget* view() const;

    // The categories of the category menu, after its first entry "None".
    void setCategories(const QList<StoreCategoryPtr>& categories);
    const QList<StoreCategoryPtr>& categories() const { return m_categories; }
    void setEnabled(bool enabled);
    void displayItem(const StoreProductPtr& product);
    bool modified() const { return m_modified; }
    // The list saved the shown product's edits.
    void setSaved() { m_modified = false; }
    // The save the list sent was refused: the edit is still to be saved.
    void setUnsaved() { m_modified = true; }
    // The pictures the shown record named before a drop or a removal: the list
    // takes them once the shop without them is written, and the project lets
    // go of those no record names any more.
    QStringList takeReleasedPictures() { return std::exchange(m_releasedPictures, {}); }
    const StoreProductPtr& product() const { return m_product; }
    QString imagesPath() const;

    // Actions of the controls.
    void changeTitle();
    void changeSubTitle();
    void changeCategory();
    void changeField();
    void textDidChange();

    // Whether the price field holds a refused text.
    bool priceRefused() const;

    // A field was left: a refused price gives the stored one back to the
    // field, and the message says it was kept.
    void endEditing();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

    QLineEdit* oTitle() const { return m_oTitle; }
    QLineEdit* oSubTitle() const { return m_oSubTitle; }
    QComboBox* oCategoryPopup() const { return m_oCategoryPopup; }
    QLineEdit* oPrice() const { return m_oPrice; }
    QTextEdit* oDescription() const { return m_oDescription; }
    WidgetDropZoneImage* oImage() const { return m_oImage; }
    QLabel* priceMessage() const { return m_priceMessage; }

Q_SIGNALS:
    void edited();
    void editingEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StoreProductController();
    void loadLayout();
    void changed();

    QPointer<FlippedView> m_view;
    QLineEdit* m_oTitle = nullptr;
    QLineEdit* m_oSubTitle = nullptr;
    QComboBox* m_oCategoryPopup = nullptr;
    PriceField* m_price = nullptr;
    QLineEdit* m_oPrice = nullptr;
    QLabel* m_priceMessage = nullptr;
    QTextEdit* m_oDescription = nullptr;
    WidgetDropZoneImage* m_oImage = nullptr;

    StoreProductPtr m_product;
    QList<StoreCategoryPtr> m_categories;
    bool m_modified = false;
    QStringList m_releasedPictures;
    bool m_displaying = false;
};
