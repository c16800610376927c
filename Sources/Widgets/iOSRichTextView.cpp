#include "Widgets/iOSRichTextView.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

iOSRichTextView::iOSRichTextView(const QRectF& frame)
    : iOSViewView(frame)
    , m_textView(new QTextEdit(this))
    , m_notice(new QLabel(this))
{
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setLineWrapMode(QTextEdit::WidgetWidth);
    m_textView->setAcceptRichText(true);
    m_textView->setReadOnly(false);
    // No background: the screen behind the control shows through.
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_textView->setPalette(palette);
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setAutoFillBackground(false);

    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_notice->setStyleSheet(QStringLiteral("color: #8A8A8A; font-style: italic; background: transparent;"));
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notice->hide();

    connect(m_textView->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (m_replacing || (removed == 0 && added == 0))
            return;
        setNotice(QString());
        Q_EMIT edited();
    });
    setFrame(frame);
}

QAbstractScrollArea* iOSRichTextView::scrollView() const
{
    return m_textView;
}

QTextDocument* iOSRichTextView::contentString() const
{
    return m_textView->document();
}

void iOSRichTextView::setContentString(const QTextDocumentFragment& text)
{
    m_replacing = true;
    QTextDocument* document = m_textView->document();
    document->clear();
    QTextCursor cursor(document);
    cursor.insertFragment(text);
    m_textView->moveCursor(QTextCursor::Start);
    m_replacing = false;
}

void iOSRichTextView::setValue(const QVariant& value, const QString& attribute)
{
    applyAttribute(m_textView, value, attribute);
}

void iOSRichTextView::applyAttribute(QTextEdit* textView, const QVariant& value, const QString& attribute)
{
    if (!textView)
        return;
    QTextCursor cursor = textView->textCursor();
    if (!cursor.hasSelection())
        return;
    if (attribute == QLatin1String("NSParagraphStyle")) {
        static const Qt::Alignment alignments[] = {
            Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter, Qt::AlignJustify, Qt::AlignLeading,
        };
        const int code = value.toInt();
        if (code < 0 || code > 4)
            return;
        QTextBlockFormat format;
        format.setAlignment(alignments[code]);
        cursor.mergeBlockFormat(format);
        return;
    }
    QTextCharFormat format;
    if (attribute == QLatin1String("NSFont")) {
        const QFont font = value.value<QFont>();
        format.setFontFamilies(QStringList{font.family()});
        if (font.pointSizeF() > 0)
            format.setFontPointSize(font.pointSizeF());
        format.setFontWeight(font.weight());
        format.setFontItalic(font.italic());
    } else if (attribute == QLatin1String("NSColor")) {
        format.setForeground(value.value<QColor>());
    } else if (attribute == QLatin1String("NSBackgroundColor")) {
        format.setBackground(value.value<QColor>());
    } else {
        return;
    }
    cursor.mergeCharFormat(format);
}

void iOSRichTextView::setNotice(const QString& notice)
{
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
    if (!notice.isEmpty())
        m_notice->raise();
}

QString iOSRichTextView::notice() const
{
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void iOSRichTextView::setFrame(const QRectF& frame)
{
    iOSViewView::setFrame(frame);
    if (!m_textView)
        return;
    const QRect area(0, 0, qRound(frame.width()), qRound(frame.height()));
    m_textView->setGeometry(area);
    m_notice->setGeometry(area.adjusted(6, 4, -6, -4));
}
