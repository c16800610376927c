/*
 * Builds one form for editing the category selected in the browser: two line edits and a picture
 * drop zone, made once with the shared instance. displayCategory fills the fields from the
 * category and enables the form only when there is one. Each field's editingFinished writes back
 * through setCategoryValue, which skips unchanged values, then starts a background save and
 * refreshes the catalog's preview pages. The drop zone asks this object for the picture to show
 * and hands it dropped files; setTable must name the category's table, since the picture folder
 * and the refresh are taken from it.
 */
#include "BackOffice/CatalogCategoriesController.h"

#include "BackOffice/BackOfficePages.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/LocalDBManager.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/Localized.h"

#include <QFormLayout>
#include <QLineEdit>

CatalogCategoriesController* CatalogCategoriesController::sharedController()
{
    // Made on first call and never deleted.
    static CatalogCategoriesController* shared = new CatalogCategoriesController();
    return shared;
}

CatalogCategoriesController::CatalogCategoriesController()
{
    m_view = new QWidget();
    m_view->setObjectName(QStringLiteral("CatalogCategories"));
    auto* form = new QFormLayout(m_view);
    form->setContentsMargins(16, 16, 16, 16);
    form->setLabelAlignment(Qt::AlignRight);
    m_title = new QLineEdit();
    m_subTitle = new QLineEdit();
    m_image = new WidgetDropZoneImage(QRectF(0, 0, 400, 150));
    m_image->setMinimumSize(400, 150);
    m_image->setDataSource(this);
    m_image->setDelegate(this);
    form->addRow(Localized(QStringLiteral("CATALOG_CATEGORY_TITLE")), m_title);
    form->addRow(Localized(QStringLiteral("CATALOG_CATEGORY_SUBTITLE")), m_subTitle);
    form->addRow(Localized(QStringLiteral("CATALOG_CATEGORY_IMAGE")), m_image);
    // editingFinished fires on Return or on leaving the field, so a value is written once per
    // edit, not on every key.
    QObject::connect(m_title, &QLineEdit::editingFinished, this, [this] { changeTitle(); });
    QObject::connect(m_subTitle, &QLineEdit::editingFinished, this, [this] { changeSubTitle(); });
}

QString CatalogCategoriesController::imagesPath() const
{
    return CatalogPictures::folder(m_table.get());
}

void CatalogCategoriesController::displayCategory(const CatalogItemPtr& category)
{
    m_category = category;
    m_title->setText(category ? category->value(DataManagerItemTitle).toString() : QString());
    m_subTitle->setText(category ? category->value(DataManagerItemSubTitle).toString() : QString());
    m_view->setEnabled(bool(category));
    // Makes the drop zone ask imageWidgetDropZoneImage again, which gives the new category's
    // picture or none.
    m_image->refresh();
}

void CatalogCategoriesController::changeTitle()
{
    if (!setCategoryValue(DataManagerItemTitle, m_title->text()))
        return;
    CatalogBrowserController::sharedController()->refreshCurrentTitle();
}

void CatalogCategoriesController::changeSubTitle()
{
    setCategoryValue(DataManagerItemSubTitle, m_subTitle->text());
}

bool CatalogCategoriesController::setCategoryValue(const QString& key, const QVariant& value)
{
    // A field left unchanged writes nothing; a change is on disk without
    // waiting for another item to be chosen, and in the preview at once.
    if (!m_category || m_category->value(key) == value)
        return false;
    m_category->setValue(key, value);
    LocalDBManager::sharedManager().saveInBackground();
    if (m_table)
        BackOfficePages::refreshCatalog(m_table->name());
    return true;
}

Image CatalogCategoriesController::imageWidgetDropZoneImage(WidgetDropZoneImage* well)
{
    if (!m_category)
        return {};
    // The picture is looked up by the name stored under the image key, in the current table's
    // folder.
    return CatalogPictures::picture(m_table.get(), m_category->value(DataManagerItemImage).toString(), well);
}

void CatalogCategoriesController::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    if (!m_category)
        return;
    const QString name = CatalogPictures::takePicture(m_table.get(), imagePath);
    // An empty name means no picture was taken, and the category keeps the one it had.
    if (name.isEmpty())
        return;
    setCategoryValue(DataManagerItemImage, name);
    // Shows the picture just stored, asked for again through imageWidgetDropZoneImage.
    well->refresh();
}
