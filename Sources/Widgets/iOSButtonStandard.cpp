#include "Widgets/iOSButtonStandard.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonStandardView.h"

void iOSButtonStandard::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    auto* view = new iOSButtonStandardView(ButtonKeys::frameWithDefaultSize(dictionary, 90, 30));
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("ButtonStandard"));
    m_title = ButtonKeys::title(dictionary);
    m_action = WidgetKeys::intValue(dictionary, QStringLiteral("Action"));
    m_actionViewUUID = dictionary.value(QStringLiteral("ActionViewUUID"));
    refresh();
}

QVariantMap iOSButtonStandard::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    dictionary.insert(QStringLiteral("Action"), WidgetKeys::integer(m_action));
    if (m_actionViewUUID.isValid())
        dictionary.insert(QStringLiteral("ActionViewUUID"), m_actionViewUUID);
    return dictionary;
}

iOSButtonStandardView* iOSButtonStandard::buttonView() const
{
    return qobject_cast<iOSButtonStandardView*>(view());
}

void iOSButtonStandard::refresh()
{
    iOSButtonStandardView* view = buttonView();
    if (!view)
        return;
    view->setTitle(m_title);
    view->setNeedsDisplay();
}
