#pragma once

#include <QStringList>
#include <utility>

#include "Canvas/WidgetDropZoneImage.h"
#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/PageTemplateView.h"
#include "Store/StoreCategory.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>

class ColorButton;
class CustomPageTemplateSelector;
class FlippedView;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// The category form of the Store tab, shared by the local and the cloud
// category lists: name, subtitle and picture of the category the list hands
// it, edited in place. The form only marks itself modified and tells its
// list: edited() after every change (the list's row follows it),
// editingEnded() when a field is left or a picture is set; the list decides
// when the category is saved.
//
// Its layout section (page layout, three colours, two overlay values) edits a
// layout settings dictionary once one is given with setLayout().
class StoreCategoryController : public QObject,
                                public WidgetDropZoneImageDataSource,
                                public WidgetDropZoneImageDelegate,
                                public CustomPageTemplateSelectorDelegate {
    Q_OBJECT
public:
    static StoreCategoryController* sharedController();

    QWidget* view() const;

    void displayCategory(const StoreCategoryPtr& category);
    void setEnabled(bool enabled);
    bool modified() const { return m_modified; }
    // The list saved the shown category's edits.
    void setSaved() { m_modified = false; }
    // The save the list sent was refused: the edit is still to be saved.
    void setUnsaved() { m_modified = true; }
    // The pictures the shown record named before a drop or a removal: the list
    // takes them once the shop without them is written, and the project lets
    // go of those no record names any more.
    QStringList takeReleasedPictures() { return std::exchange(m_releasedPictures, {}); }
    const StoreCategoryPtr& category() const { return m_category; }
    QString imagesPath() const;

    // The layout section.
    void setLayout(const std::shared_ptr<QVariantMap>& settings);
    const std::shared_ptr<QVariantMap>& layoutSettings() const { return m_layoutSettings; }
    void setPageTemplates(const PageTemplateList& templates) { m_pageTemplates = templates; }
    static qint64 indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates);

    // Actions of the controls.
    void changeTitle();
    void changeSubTitle();
    void changeLayoutPopup();
    void changePageBGColor();
    void changeCellTextColor();
    void changeCellBGColor();
    void changeCellOverlayWhite();
    void changeCellOverlayAlpha();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;
    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;

    QLineEdit* oCategoryTitle() const { return m_oCategoryTitle; }
    QLineEdit* oCategorySubTitle() const { return m_oCategorySubTitle; }
    WidgetDropZoneImage* oWidgetDropImage() const { return m_oWidgetDropImage; }
    QComboBox* oLayoutPopUp() const { return m_oLayoutPopUp; }
    QWidget* oLayoutView() const { return m_oLayoutView; }
    QSlider* oCellOverlayWhiteSlider() const { return m_oCellOverlayWhiteSlider; }
    QLabel* oCellOverlayWhiteLabel() const { return m_oCellOverlayWhiteLabel; }

Q_SIGNALS:
    void edited();
    void editingEnded();

private:
    StoreCategoryController();
    void changed();
    void loadLayout();
    void editColor(ColorButton* button, const QString& key);
    void changeSlider(QSlider* slider, QLabel* label, const QString& key);

    QPointer<FlippedView> m_view;
    QLineEdit* m_oCategoryTitle = nullptr;
    QLineEdit* m_oCategorySubTitle = nullptr;
    WidgetDropZoneImage* m_oWidgetDropImage = nullptr;
    QComboBox* m_oLayoutPopUp = nullptr;
    QWidget* m_oLayoutView = nullptr;
    CustomPageTemplateSelector* m_oProductsLayout = nullptr;
    ColorButton* m_oPageBGColorButton = nullptr;
    ColorButton* m_oCellTextColorButton = nullptr;
    ColorButton* m_oCellBGColorButton = nullptr;
    QSlider* m_oCellOverlayWhiteSlider = nullptr;
    QSlider* m_oCellOverlayAlphaSlider = nullptr;
    QLabel* m_oCellOverlayWhiteLabel = nullptr;
    QLabel* m_oCellOverlayAlphaLabel = nullptr;

    StoreCategoryPtr m_category;
    bool m_modified = false;
    QStringList m_releasedPictures;
    std::shared_ptr<QVariantMap> m_layoutSettings;
    PageTemplateList m_pageTemplates;
};
