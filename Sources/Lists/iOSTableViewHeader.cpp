#include "Lists/iOSTableViewHeader.h"

#include "App/OneCustomTheme.h"
#include "Canvas/BackgroundContentView.h"
#include "Extensions/NSLabel.h"

iOSTableViewHeader::iOSTableViewHeader(const QRectF& frame)
    : iOSViewView(frame)
{
    m_backgroundView = new BackgroundContentView(frame);
    addSubview(m_backgroundView);
    m_titleLabel = new NSLabel();
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(OneCustomTheme::defaultFontWithSize(10));
    m_titleLabel->setTextAlignment(0);
    addSubview(m_titleLabel);
}

void iOSTableViewHeader::layoutSubviews()
{
    if (m_titleLabel)
        m_titleLabel->setFrame(QRectF(8, 0, bounds().width() - 16, 43));
    if (m_backgroundView)
        m_backgroundView->setNeedsDisplay();
}
