#include "Widgets/iOSButtonCustom.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonView.h"

void iOSButtonCustom::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    auto* view = new iOSButtonView(ButtonKeys::frameWithDefaultSize(dictionary, 60, 31));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    setType(QStringLiteral("ButtonCustom"));
    m_title = ButtonKeys::title(dictionary);
    m_tag = WidgetKeys::intValue(dictionary, QStringLiteral("Tag"));
    m_imageMode = WidgetKeys::intValue(dictionary, QStringLiteral("ImageMode"));
    m_backgroundImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("ImageName"));
    refresh();
}

QVariantMap iOSButtonCustom::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    dictionary.insert(QStringLiteral("Tag"), WidgetKeys::integer(m_tag));
    dictionary.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(m_imageMode));
    ButtonKeys::insertText(dictionary, QStringLiteral("ImageName"), m_backgroundImageName);
    return dictionary;
}

iOSButtonView* iOSButtonCustom::buttonView() const
{
    return qobject_cast<iOSButtonView*>(view());
}

void iOSButtonCustom::refresh()
{
    iOSButtonView* view = buttonView();
    if (!view)
        return;
    view->setTitle(m_title);
    view->setTextColor(m_textColor);
    view->setStyle(0);
    view->setImage(CanvasProject::imageWithName(m_backgroundImageName));
    view->setImageMode(m_imageMode);
    view->setNeedsDisplay();
}
