#include "Widgets/FlatButtonBase.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/ButtonKeys.h"

namespace {
namespace flatbuttonbase {

const QString kTag = QStringLiteral("Tag");
const QString kBorderColor = QStringLiteral("BorderColor");
const QString kBGColor = QStringLiteral("BGColor");
const QString kTextColor = QStringLiteral("TextColor");

void readColor(const QVariantMap& dictionary, const QString& key, QColor& color)
{
    if (dictionary.contains(key))
        color = WidgetKeys::colorValue(dictionary, key);
}

} // namespace flatbuttonbase
} // namespace

void FlatButtonBase::initFlatButton(const QVariantMap& dictionary, iOSViewView* view, const QString& type)
{
    init();
    view->setAutoresizingMask(View::MinYMargin);
    setView(view);
    setType(type);
    setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    m_title = ButtonKeys::title(dictionary);
    m_tag = WidgetKeys::intValue(dictionary, flatbuttonbase::kTag);
    readColors(dictionary);
}

void FlatButtonBase::readColors(const QVariantMap& dictionary)
{
    flatbuttonbase::readColor(dictionary, flatbuttonbase::kBorderColor, m_borderColor);
    flatbuttonbase::readColor(dictionary, flatbuttonbase::kBGColor, m_bgColor);
    flatbuttonbase::readColor(dictionary, flatbuttonbase::kTextColor, m_textColor);
}

void FlatButtonBase::writeKeys(QVariantMap& dictionary) const
{
    ButtonKeys::insertText(dictionary, QStringLiteral("Title"), m_title);
    dictionary.insert(flatbuttonbase::kTag, WidgetKeys::integer(m_tag));
    ButtonKeys::insertColor(dictionary, flatbuttonbase::kBorderColor, m_borderColor);
    ButtonKeys::insertColor(dictionary, flatbuttonbase::kBGColor, m_bgColor);
    ButtonKeys::insertColor(dictionary, flatbuttonbase::kTextColor, m_textColor);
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
