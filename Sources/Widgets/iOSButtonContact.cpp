#include "Widgets/iOSButtonContact.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"
#include "Widgets/iOSButtonContactView.h"

namespace {
namespace buttoncontact {

const QString kPicto = QStringLiteral("Picto");
const QString kBGAlpha = QStringLiteral("BGAlpha");
const QString kBGColor = QStringLiteral("BGColor");
const QString kTextColor = QStringLiteral("TextColor");

} // namespace buttoncontact
} // namespace

void iOSButtonContact::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    auto* view = new iOSButtonContactView(ButtonKeys::frameWithDefaultSize(dictionary, 320, 32));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("ButtonContact"));
    setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    m_tag = WidgetKeys::intValue(dictionary, QStringLiteral("Tag"));
    readKeys(dictionary, 50);
    refresh();
}

void iOSButtonContact::readKeys(const QVariantMap& dictionary, qint32 bgAlphaWhenAbsent)
{
    m_title = ButtonKeys::title(dictionary);
    if (dictionary.contains(buttoncontact::kPicto))
        m_pictoName = WidgetKeys::stringValue(dictionary, buttoncontact::kPicto);
    m_bgAlpha = WidgetKeys::intValue(dictionary, buttoncontact::kBGAlpha, bgAlphaWhenAbsent);
    if (dictionary.contains(buttoncontact::kBGColor))
        m_bgColor = WidgetKeys::colorValue(dictionary, buttoncontact::kBGColor);
    if (dictionary.contains(buttoncontact::kTextColor))
        m_textColor = WidgetKeys::colorValue(dictionary, buttoncontact::kTextColor);
}

void iOSButtonContact::writeKeys(QVariantMap& dictionary) const
{
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    ButtonKeys::insertText(dictionary, buttoncontact::kPicto, m_pictoName);
    dictionary.insert(QStringLiteral("Tag"), WidgetKeys::integer(m_tag));
    dictionary.insert(buttoncontact::kBGAlpha, WidgetKeys::integer(m_bgAlpha));
    ButtonKeys::insertColor(dictionary, buttoncontact::kBGColor, m_bgColor);
    ButtonKeys::insertColor(dictionary, buttoncontact::kTextColor, m_textColor);
}

QVariantMap iOSButtonContact::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    writeKeys(dictionary);
    return dictionary;
}

QVariantMap iOSButtonContact::settings() const
{
    QVariantMap settings;
    writeKeys(settings);
    return settings;
}

void iOSButtonContact::setSettings(const QVariantMap& settings)
{
    readKeys(settings, 0);
    refresh();
}

iOSButtonContactView* iOSButtonContact::buttonView() const
{
    return qobject_cast<iOSButtonContactView*>(view());
}

void iOSButtonContact::refresh()
{
    iOSButtonContactView* view = buttonView();
    if (!view)
        return;
    view->setTitle(m_title);
    view->setPicto(CanvasProject::imageWithName(m_pictoName));
    view->setBgColor(m_bgColor);
    view->setBgAlpha(m_bgAlpha);
    view->setTextColor(m_textColor);
    view->setNeedsDisplay();
}
