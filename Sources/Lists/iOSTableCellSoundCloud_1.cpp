#include "Lists/iOSTableCellSoundCloud_1.h"

#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellSoundCloud_1View.h"

void iOSTableCellSoundCloud_1::initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth)
{
    initPlayRow<iOSTableCellSoundCloud_1View>(QStringLiteral("ListCellSoundCloud_1"), dictionary, cellWidth);
}

iOSTableCellSoundCloud_1View* iOSTableCellSoundCloud_1::playView() const
{
    return qobject_cast<iOSTableCellSoundCloud_1View*>(view());
}

void iOSTableCellSoundCloud_1::refresh()
{
    iOSTableCellSoundCloud_1View* view = playView();
    if (!view)
        return;
    view->titleLabel()->setText(FixedRowParts::shownTitle(contentItem(), m_titleText));
    iOSTableCell::refresh();
}
