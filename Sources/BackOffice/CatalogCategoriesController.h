#pragma once

#include "BackOffice/LocalDBTable.h"
#include "Canvas/WidgetDropZoneImage.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

// The form of a catalog category: its title, its subtitle and its picture.
// It edits the live category of the table's tree, and each change starts a
// save of the database.
//
// One shared instance for the whole run, main thread only.
class CatalogCategoriesController : public QObject,
                                    public WidgetDropZoneImageDataSource,
                                    public WidgetDropZoneImageDelegate {
public:
    static CatalogCategoriesController* sharedController();

    QWidget* view() const { return m_view; }
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* subTitleField() const { return m_subTitle; }
    WidgetDropZoneImage* dropZone() const { return m_image; }

    // The table's picture folder, made when missing.
    QString imagesPath() const;
    // Shows the category; none empties the form.
    void displayCategory(const CatalogItemPtr& category);
    CatalogItemPtr category() const { return m_category; }
    void changeTitle();
    void changeSubTitle();

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;

    LocalDBTablePtr table() const { return m_table; }
    void setTable(const LocalDBTablePtr& table) { m_table = table; }

private:
    CatalogCategoriesController();
    // False when there is no category or it holds that value already.
    bool setCategoryValue(const QString& key, const QVariant& value);

    QPointer<QWidget> m_view;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_subTitle = nullptr;
    WidgetDropZoneImage* m_image = nullptr;
    CatalogItemPtr m_category;
    LocalDBTablePtr m_table;
};
