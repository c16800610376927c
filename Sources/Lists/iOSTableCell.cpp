#include "Lists/iOSTableCell.h"

#include "Canvas/BackgroundContentView.h"

void iOSTableCell::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSTableCellView>(QStringLiteral("ListCell"), 44, cellWidth);
}

void iOSTableCell::refresh()
{
    iOSTableCellView* rowView = cellView();
    if (!rowView)
        return;
    if (BackgroundContentView* background = rowView->backgroundContentView()) {
        background->setMode(m_modeBackground);
        background->setColor(m_backgroundColor);
        background->setGradientStartColor(m_gradientStartColor);
        background->setGradientEndColor(m_gradientEndColor);
        background->setGradientDirection(m_gradientDirection);
        background->setImage(m_backgroundImage);
        background->setNeedsDisplay();
    }
    rowView->setTranslucent(m_translucent);
    rowView->layoutSubviews();
}
