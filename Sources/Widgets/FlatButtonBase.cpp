#include "Widgets/FlatButtonBase.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"

namespace {

const QString kFlatButtonBaseTag = QStringLiteral("Tag");
const QString kBorderColor = QStringLiteral("BorderColor");
const QString kFlatButtonBaseBGColor = QStringLiteral("BGColor");
const QString kFlatButtonBaseTextColor = QStringLiteral("TextColor");

void readColorFlatButtonBase(const QVariantMap& dictionary, const QString& key, QColor& color)
{
    if (dictionary.contains(key))
        color = WidgetKeys::colorValue(dictionary, key);
}

} // namespace

void FlatButtonBase::initFlatButton(const QVariantMap& dictionary, iOSViewView* view, const QString& type)
{
    init();
    view->setAutoresizingMask(View::MinYMargin);
    setView(view);
    setType(type);
    setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    m_title = ButtonKeys::title(dictionary);
    m_tag = WidgetKeys::intValue(dictionary, kFlatButtonBaseTag);
    readColors(dictionary);
}

void FlatButtonBase::readColors(const QVariantMap& dictionary)
{
    readColorFlatButtonBase(dictionary, kBorderColor, m_borderColor);
    readColorFlatButtonBase(dictionary, kFlatButtonBaseBGColor, m_bgColor);
    readColorFlatButtonBase(dictionary, kFlatButtonBaseTextColor, m_textColor);
}

void FlatButtonBase::writeKeys(QVariantMap& dictionary) const
{
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    dictionary.insert(kFlatButtonBaseTag, WidgetKeys::integer(m_tag));
    ButtonKeys::insertColor(dictionary, kBorderColor, m_borderColor);
    ButtonKeys::insertColor(dictionary, kFlatButtonBaseBGColor, m_bgColor);
    ButtonKeys::insertColor(dictionary, kFlatButtonBaseTextColor, m_textColor);
}

QVariantMap FlatButtonBase::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    writeKeys(dictionary);
    return dictionary;
}

QVariantMap FlatButtonBase::settings() const
{
    QVariantMap settings;
    writeKeys(settings);
    return settings;
}

void FlatButtonBase::setSettings(const QVariantMap& settings)
{
    m_title = ButtonKeys::title(settings);
    readColors(settings);
    refresh();
}
