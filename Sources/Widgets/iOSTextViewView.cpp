#include "Widgets/iOSTextViewView.h"

#include <QTextEdit>

iOSTextViewView::iOSTextViewView(const QRectF& frame)
    : iOSViewView(frame)
    , m_textArea(new QTextEdit(this))
{
    m_textArea->setFrameShape(QFrame::NoFrame);
    m_textArea->setAcceptRichText(false);
    m_textArea->setReadOnly(false);
    m_textArea->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = m_textArea->palette();
    palette.setColor(QPalette::Base, Qt::white);
    m_textArea->setPalette(palette);
    m_textArea->setAutoFillBackground(true);
    m_textArea->setGeometry(0, 0, int(frame.width()), int(frame.height()));
}

void iOSTextViewView::setText(const QString& text)
{
    m_text = text;
    m_textArea->setPlainText(text);
}

void iOSTextViewView::setFrame(const QRectF& frame)
{
    iOSViewView::setFrame(frame);
    // The area covers the view at every size.
    if (m_textArea)
        m_textArea->setGeometry(0, 0, int(frame.width()), int(frame.height()));
}
