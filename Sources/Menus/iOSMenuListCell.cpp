#include "Menus/iOSMenuListCell.h"

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSMenuListCellView.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
namespace menulistcell {

// WCAG's relative luminance of an opaque colour.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ink as chosen unless it would hardly show on the band (black on the
// black band a fresh menu reads, or a colour on itself): then white or black,
// whichever stands out more. Pairs the user chose that merely clash are kept.
QColor readableInk(const QColor& ink, const QColor& band)
{
    if (contrast(ink, band) >= 1.5)
        return ink;
    return contrast(Qt::white, band) >= contrast(Qt::black, band) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace menulistcell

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
    QColor ink = m_titleColor.isValid() ? m_titleColor : QColor(Qt::black);
    // On a band the title stays readable, whatever colours the two were given.
    if (!translucent() && m_color.isValid())
        ink = menulistcell::readableInk(ink, m_color);
    row->setColor(m_color);
    NSLabel* label = row->titleLabel();
    label->setTextColor(ink);
    label->setText(m_title.isNull() ? QStringLiteral("TITLE") : QLocale().toUpper(m_title));
    // Tinted at the size it shows, once per picture and colour.
    row->imageView()->setImage(m_icone.isNull() ? Image() : MenuIcons::tintedIcon(m_icone, ink, fittedIconSize(m_icone)));
    row->setNeedsDisplay();
    iOSTableCell::refresh();
}
