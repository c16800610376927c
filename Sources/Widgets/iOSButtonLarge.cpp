#include "Widgets/iOSButtonLarge.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonView.h"

void iOSButtonLarge::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    auto* view = new iOSButtonView(ButtonKeys::frameWithDefaultSize(dictionary, 278, 45));
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("ButtonLarge"));
    m_style = 0;
    m_title = ButtonKeys::title(dictionary);
    m_color = WidgetKeys::intValue(dictionary, QStringLiteral("Color"));
    m_action = WidgetKeys::intValue(dictionary, QStringLiteral("Action"));
    m_actionViewUUID = dictionary.value(QStringLiteral("ActionViewUUID"));
    refresh();
}

QVariantMap iOSButtonLarge::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    dictionary.insert(QStringLiteral("Color"), WidgetKeys::integer(m_color));
    dictionary.insert(QStringLiteral("Action"), WidgetKeys::integer(m_action));
    if (m_actionViewUUID.isValid())
        dictionary.insert(QStringLiteral("ActionViewUUID"), m_actionViewUUID);
    return dictionary;
}

iOSButtonView* iOSButtonLarge::buttonView() const
{
    return qobject_cast<iOSButtonView*>(view());
}

void iOSButtonLarge::refresh()
{
    iOSButtonView* view = buttonView();
    if (!view)
        return;
    view->setTitle(m_title);
    view->setStyle(m_style);
    // A colour outside the three has no picture: the button shows its caption only.
    m_imageName = m_color >= 0 && m_color < m_imageWithColor.size() ? m_imageWithColor.at(m_color) : QString();
    view->setImage(CanvasProject::imageWithName(m_imageName));
    view->setNeedsDisplay();
}
