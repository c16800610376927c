#include "Widgets/ButtonKeys.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"

namespace ButtonKeys {

QRectF frameWithDefaultSize(const QVariantMap& dictionary, double width, double height)
{
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(width);
    if (frame.height() == 0)
        frame.setHeight(height);
    return frame;
}

QString title(const QVariantMap& dictionary)
{
    const QString key = QStringLiteral("Title");
    return dictionary.contains(key) ? WidgetKeys::stringValue(dictionary, key) : QStringLiteral("Button");
}

void insertText(QVariantMap& dictionary, const QString& key, const QString& text)
{
    if (!text.isNull())
        dictionary.insert(key, text);
}

void insertColor(QVariantMap& dictionary, const QString& key, const QColor& color)
{
    if (color.isValid())
        dictionary.insert(key, ColorExtensions::hexStringFromColor(color));
}

} // namespace ButtonKeys
