#include "Menus/iOSMenuListCell.h"

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSMenuListCellView.h"

#include <QLocale>
#include <algorithm>

namespace {

// The icon's size once fitted in the image view: scaled down with its
// proportions kept, never up.
QSizeF fittedIconSize(const Image& icon)
{
    const QSizeF size = icon.size();
    const double side = iOSMenuListCellView::iconSide;
    if (size.width() <= side && size.height() <= side)
        return size;
    const double scale = std::min(side / size.width(), side / size.height());
    return size * scale;
}

} // namespace

void iOSMenuListCell::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSMenuListCellView>(QStringLiteral("iOSMenuListCell"), height, cellWidth);
    refresh();
}

iOSMenuListCellView* iOSMenuListCell::rowView() const
{
    return qobject_cast<iOSMenuListCellView*>(view());
}

void iOSMenuListCell::refresh()
{
    iOSMenuListCellView* row = rowView();
    if (!row)
        return;
    const QColor ink = m_titleColor.isValid() ? m_titleColor : QColor(Qt::black);
    row->setColor(m_color);
    NSLabel* label = row->titleLabel();
    label->setTextColor(ink);
    label->setText(m_title.isNull() ? QStringLiteral("TITLE") : QLocale().toUpper(m_title));
    // Tinted at the size it shows, once per picture and colour.
    row->imageView()->setImage(m_icone.isNull() ? Image() : MenuIcons::tintedIcon(m_icone, ink, fittedIconSize(m_icone)));
    row->setNeedsDisplay();
    iOSTableCell::refresh();
}
