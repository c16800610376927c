#include "Menus/MenuRowView.h"

MenuRowView::MenuRowView(const QRectF& frame, const QFont& titleFont)
    : iOSTableCellView(frame)
{
    m_iconeView = new OVImageView(QRectF(6, (frame.height() - 32) / 2, 32, 32));
    m_iconeView->setImageMode(0);
    addSubview(m_iconeView);
    m_titleLabel = new NSLabel();
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setTextAlignment(0);
    addSubview(m_titleLabel);
}

void MenuRowView::layoutSubviews()
{
    if (m_titleLabel)
        m_titleLabel->setFrame(QRectF(50, 0, 200, 43));
}

void MenuRowView::setFrame(const QRectF& frame)
{
    const QSizeF before = bounds().size();
    iOSTableCellView::setFrame(frame);
    if (bounds().size() != before)
        layoutSubviews();
}

void MenuRowView::setTextColor(const QColor& color)
{
    if (!m_titleLabel)
        return;
    m_titleLabel->setTextColor(color);
    // The label keeps the look a text had when it was set: set it again.
    const QString title = m_titleLabel->text();
    if (!title.isNull())
        m_titleLabel->setText(title);
}
