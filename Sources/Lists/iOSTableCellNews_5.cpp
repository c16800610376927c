#include "Lists/iOSTableCellNews_5.h"

#include "Canvas/CanvasProject.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/PhotoFiles.h"
#include "Lists/CellPictureDownloads.h"
#include "Lists/FixedRowParts.h"
#include "Lists/iOSTableCellNews_5View.h"

namespace {
namespace tablecellnews5 {

QString text(const QVariantMap& item, const QString& key)
{
    return item.value(key).toString();
}

} // namespace tablecellnews5
} // namespace

void iOSTableCellNews_5::initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth)
{
    initRow<iOSTableCellNews_5View>(QStringLiteral("ListCellNews_5"), 80, cellWidth);
    m_titleText = FixedRowParts::titleText(dictionary);
    refresh();
}

QVariantMap iOSTableCellNews_5::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_titleText.isNull())
        dictionary.insert(QStringLiteral("title"), m_titleText);
    return dictionary;
}

iOSTableCellNews_5View* iOSTableCellNews_5::newsView() const
{
    return qobject_cast<iOSTableCellNews_5View*>(view());
}

QString iOSTableCellNews_5::pictureAddress(const QVariantMap& item)
{
    // An empty address counts as none, as in the template rows.
    QString url = tablecellnews5::text(item, DataManagerItemImage);
    if (url.isEmpty())
        url = tablecellnews5::text(item, DataManagerEnclosureURL);
    if (url.isEmpty())
        url = StringExtensions::imagesInHTMLString(tablecellnews5::text(item, DataManagerItemDescription)).value(0);
    return url;
}

void iOSTableCellNews_5::refresh()
{
    iOSTableCellNews_5View* view = newsView();
    if (!view)
        return;
    const QVariantMap& item = contentItem();

    view->titleLabel()->setText(FixedRowParts::shownTitle(item, QString()));

    view->pubDateLabel()->setText(FixedRowParts::postedOn(item, [](const QDateTime& date) {
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    }));

    showPicture(pictureAddress(item));
    iOSTableCell::refresh();
}

void iOSTableCellNews_5::showPicture(const QString& url)
{
    OVImageView* imageView = newsView()->imageView();
    CellPictureDownloads& downloads = CellPictureDownloads::shared();
    if (url.isEmpty()) {
        downloads.forget(imageView);
        imageView->setNewImage(Image());
        return;
    }
    if (const Image cached = PhotoFiles::imageForURL(cachePath(), url); !cached.isNull()) {
        downloads.forget(imageView);
        imageView->setNewImage(cached);
        return;
    }
    // The download outlives the row, which the list rebuilds at every refresh,
    // so the picture reaches the cache even when this row is gone.
    imageView->setNewImage(CanvasProject::resourceImageWithName(QStringLiteral("DefaultImageVideoCell.png")));
    imageView->setCachePath(cachePath());
    downloads.load(imageView, url, cachePath());
}
