#include "Widgets/iOSTextView.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/LoremIpsum.h"
#include "Widgets/iOSTextViewView.h"

namespace {
namespace textview {

const QString kText = QStringLiteral("Text");
const QString kFontName = QStringLiteral("FontName");
const QString kFontSize = QStringLiteral("FontSize");

} // namespace textview
} // namespace

void iOSTextView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    auto* view = new iOSTextViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setText(dictionary.contains(textview::kText) ? WidgetKeys::stringValue(dictionary, textview::kText) : loremIpsumParagraph());
    setType(QStringLiteral("TextView"));
}

QVariantMap iOSTextView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    if (!m_text.isNull())
        dictionary.insert(textview::kText, m_text);
    if (!m_fontName.isNull())
        dictionary.insert(textview::kFontName, m_fontName);
    dictionary.insert(textview::kFontSize, WidgetKeys::integer(m_fontSize));
    return dictionary;
}

iOSTextViewView* iOSTextView::textViewView() const
{
    return qobject_cast<iOSTextViewView*>(view());
}

void iOSTextView::setText(const QString& text)
{
    m_text = text;
    if (text.isNull())
        return;
    if (iOSTextViewView* view = textViewView())
        view->setText(text);
}
