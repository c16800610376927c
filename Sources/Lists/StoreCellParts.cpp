#include "Lists/StoreCellParts.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"

namespace StoreCellParts {

QColor colorValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QColor ? value.value<QColor>() : QColor();
}

QString textValue(const QVariantMap& item, const QString& key)
{
    const QString text = WidgetKeys::stringValue(item, key);
    return text.isNull() ? QStringLiteral("") : text;
}

QColor bandColor(qint32 white, qint32 alpha)
{
    const float grey = float(white) / 255.0f;
    return ColorExtensions::colorWithRed(grey, grey, grey, float(alpha) / 255.0f);
}

Image bandImage(const QColor& color, double width)
{
    return ImageExtensions::imageWithColor(color, QRectF(0, 0, width, 40));
}

NSLabel* rowLabel(const QFont& font, const QColor& color, int alignment)
{
    auto* label = new NSLabel();
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(alignment);
    label->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin);
    return label;
}

ColorView* rowRule()
{
    auto* rule = new ColorView(QRectF(0, 75, 320, 1));
    rule->setColor(ColorExtensions::colorWithHexString(QStringLiteral("#BBBBBB")));
    return rule;
}

}
