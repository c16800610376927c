#include "Widgets/iOSButton.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonView.h"

void iOSButton::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    auto* view = new iOSButtonView(ButtonKeys::frameWithDefaultSize(dictionary, 60, 31));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setType(QStringLiteral("Button"));
    m_style = WidgetKeys::intValue(dictionary, QStringLiteral("Style"));
    m_title = ButtonKeys::title(dictionary);
    m_textColor = dictionary.contains(QStringLiteral("TextColor"))
        ? WidgetKeys::colorValue(dictionary, QStringLiteral("TextColor"))
        : QColor(Qt::white);
    m_imageName = WidgetKeys::stringValue(dictionary, QStringLiteral("ImageName"));
    m_tag = WidgetKeys::intValue(dictionary, QStringLiteral("Tag"));
    refresh();
}

QVariantMap iOSButton::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(QStringLiteral("Style"), WidgetKeys::integer(m_style));
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    ButtonKeys::insertColor(dictionary, QStringLiteral("TextColor"), m_textColor);
    ButtonKeys::insertText(dictionary, QStringLiteral("ImageName"), m_imageName);
    dictionary.insert(QStringLiteral("Tag"), WidgetKeys::integer(m_tag));
    return dictionary;
}

void iOSButton::setImageName(const QString& name)
{
    m_imageName = name;
    refresh();
}

iOSButtonView* iOSButton::buttonView() const
{
    return qobject_cast<iOSButtonView*>(view());
}

void iOSButton::refresh()
{
    iOSButtonView* view = buttonView();
    if (!view)
        return;
    view->setImage(CanvasProject::imageWithName(m_imageName));
    view->setTitle(m_title);
    view->setStyle(m_style);
    view->setTextColor(m_textColor);
    view->setNeedsDisplay();
}
