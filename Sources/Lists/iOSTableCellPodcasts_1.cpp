#include "Lists/iOSTableCellPodcasts_1.h"

#include "Extensions/NSLabel.h"
#include "Lists/FixedRowParts.h"
#include "Lists/iOSTableCellPodcasts_1View.h"

#include <QLocale>

void iOSTableCellPodcasts_1::initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth)
{
    initRow<iOSTableCellPodcasts_1View>(QStringLiteral("ListCellPodcasts_1"), 76, cellWidth);
    m_titleText = FixedRowParts::titleText(dictionary);
    refresh();
}

iOSTableCellPodcasts_1View* iOSTableCellPodcasts_1::podcastView() const
{
    return qobject_cast<iOSTableCellPodcasts_1View*>(view());
}

void iOSTableCellPodcasts_1::refresh()
{
    iOSTableCellPodcasts_1View* view = podcastView();
    if (!view)
        return;
    view->titleLabel()->setText(FixedRowParts::shownTitle(contentItem(), m_titleText));
    view->subTitleLabel()->setText(FixedRowParts::postedOn(contentItem(), [](const QDateTime& date) {
        // Qt's long date format is the locale's full style: weekday, day, month and year.
        return QLocale().toString(date.date(), QLocale::LongFormat);
    }));
    iOSTableCell::refresh();
}
