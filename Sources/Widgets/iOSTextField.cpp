#include "Widgets/iOSTextField.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSTextFieldView.h"

namespace {
namespace textfield {

const QString kStyle = QStringLiteral("style");
const QString kTitle = QStringLiteral("Title");
const QString kPlaceholder = QStringLiteral("Placeholder");
const QString kBackground = QStringLiteral("Background");

} // namespace textfield
} // namespace

void iOSTextField::initWithDictionary(const QVariantMap& dictionary)
{
    // The plain start: a text field takes no identifier, mask or hidden flag.
    init();
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(90);
    if (frame.height() == 0)
        frame.setHeight(31);
    auto* view = new iOSTextFieldView(frame);
    view->setAutoresizingMask(View::MaxXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("TextField"));
    m_style = WidgetKeys::intValue(dictionary, textfield::kStyle);
    m_title = dictionary.contains(textfield::kTitle) ? WidgetKeys::stringValue(dictionary, textfield::kTitle) : QStringLiteral("TextField title");
    m_placeholder = dictionary.contains(textfield::kPlaceholder) ? WidgetKeys::stringValue(dictionary, textfield::kPlaceholder)
                                                      : QStringLiteral("This is a TextField");
    m_background = WidgetKeys::stringValue(dictionary, textfield::kBackground);
    refresh();
}

QVariantMap iOSTextField::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(textfield::kStyle, WidgetKeys::integer(m_style));
    if (!m_title.isNull())
        dictionary.insert(textfield::kTitle, m_title);
    if (!m_placeholder.isNull())
        dictionary.insert(textfield::kPlaceholder, m_placeholder);
    if (!m_background.isNull())
        dictionary.insert(textfield::kBackground, m_background);
    return dictionary;
}

iOSTextFieldView* iOSTextField::textFieldView() const
{
    return qobject_cast<iOSTextFieldView*>(view());
}

void iOSTextField::setStyle(qint32 style)
{
    m_style = style;
    if (iOSTextFieldView* view = textFieldView()) {
        view->setStyle(style);
        view->setNeedsDisplay();
    }
}

void iOSTextField::refresh()
{
    // The picture is looked up by name in the open project, never as a path.
    m_backgroundImage = CanvasProject::imageWithName(m_background);
    if (iOSTextFieldView* view = textFieldView()) {
        view->setStyle(m_style);
        view->setTitle(m_title);
        view->setPlaceholder(m_placeholder);
        view->setBackgroundImage(m_backgroundImage);
        view->setNeedsDisplay();
    }
}
