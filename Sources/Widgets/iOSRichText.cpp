#include "Widgets/iOSRichText.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/StringExtensions.h"
#include "Platform/FlatRTFD.h"
#include "Platform/Localized.h"
#include "Platform/StyledTextDocument.h"
#include "Widgets/LoremIpsum.h"
#include "Widgets/iOSRichTextView.h"

#include <QTextDocument>

iOSRichText::~iOSRichText()
{
    // The view outlives this part of the control for a moment: it must not call back.
    if (iOSRichTextView* view = richTextView())
        QObject::disconnect(view, &iOSRichTextView::edited, nullptr, nullptr);
}

QString iOSRichText::placeholderText()
{
    return loremIpsumParagraph();
}

void iOSRichText::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("RichText"));
    auto* view = new iOSRichTextView(WidgetKeys::frame(dictionary));
    setView(view);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    QObject::connect(view, &iOSRichTextView::edited, view, [this] { forgetUnreadableContent(); });
    readContent(dictionary);
}

QVariantMap iOSRichText::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSRichText::settings() const
{
    QVariantMap settings;
    if (m_unreadData.isValid()) {
        settings.insert(QStringLiteral("ContentData"), m_unreadData);
        if (m_unreadHTML.isValid())
            settings.insert(QStringLiteral("ContentHTML"), m_unreadHTML);
        return settings;
    }
    const QTextDocument* storage = contentString();
    if (!storage)
        return settings;
    StyledText text = StyledTextDocument::text(*storage);
    text.attachments = m_attachments;
    settings.insert(QStringLiteral("ContentData"), FlatRTFD::write(text));
    const QString html = StringExtensions::htmlForAttributedString(QTextDocumentFragment(storage));
    if (!html.isEmpty())
        settings.insert(QStringLiteral("ContentHTML"), html);
    return settings;
}

void iOSRichText::setSettings(const QVariantMap& settings)
{
    readContent(settings);
    refresh();
}

void iOSRichText::readContent(const QVariantMap& dictionary)
{
    m_unreadData = QVariant();
    m_unreadHTML = QVariant();
    m_attachments.clear();
    std::optional<StyledText> text;
    if (dictionary.contains(QStringLiteral("ContentData"))) {
        const QVariant data = dictionary.value(QStringLiteral("ContentData"));
        text = FlatRTFD::read(data.toByteArray());
        if (!text) {
            m_unreadData = data;
            m_unreadHTML = dictionary.value(QStringLiteral("ContentHTML"));
        }
    }
    if (text) {
        QTextDocument document;
        StyledTextDocument::setText(document, *text);
        m_content = QTextDocumentFragment(&document);
        m_attachments = std::move(text->attachments);
    } else if (m_unreadData.isValid()) {
        m_content = QTextDocumentFragment();
    } else {
        m_content = QTextDocumentFragment::fromPlainText(placeholderText());
    }
    if (iOSRichTextView* view = richTextView()) {
        view->setContentString(m_content);
        view->setNotice(m_unreadData.isValid() ? Localized(QStringLiteral("RichTextUnreadable")) : QString());
    }
}

void iOSRichText::forgetUnreadableContent()
{
    m_unreadData = QVariant();
    m_unreadHTML = QVariant();
}

QTextDocument* iOSRichText::contentString() const
{
    iOSRichTextView* view = richTextView();
    return view ? view->contentString() : nullptr;
}

void iOSRichText::setContentString(const std::optional<QTextDocumentFragment>& text)
{
    if (text) {
        if (iOSRichTextView* view = richTextView()) {
            view->setContentString(*text);
            view->setNotice(QString());
        }
        forgetUnreadableContent();
    }
    refresh();
}

void iOSRichText::setValue(const QVariant& value, const QString& attribute)
{
    if (iOSRichTextView* view = richTextView())
        view->setValue(value, attribute);
}

iOSRichTextView* iOSRichText::richTextView() const
{
    return qobject_cast<iOSRichTextView*>(view());
}
