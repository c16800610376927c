/*
 * Converts QColor to and from hex strings, component maps, component lists and swatch images.
 * Every component reader goes through red(), which accepts only the RGB family. A CMYK or invalid
 * colour therefore gives 0, "000000", an empty map or an empty list.
 */
#include "Extensions/ColorExtensions.h"

#include "Extensions/ColorView.h"

#include <QChar>
#include <cmath>

namespace ColorExtensions {

QColor colorWithRed(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor grayColorWithLevel(int level)
{
    // The level is shifted left 4 bits, times 16, then divided by 255: level 8 gives 128/255,
    // about 0.502.
    const double component = double(qint32(quint32(level) << 4)) / 255.0;
    return colorWithRed(component, component, component, 1.0);
}

QColor grayColorWithComponent(double component)
{
    return colorWithRed(component, component, component, 1.0);
}

namespace {

// Symbol characters such as currency or math signs before the digits are skipped.
bool isSkippedSymbol(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QColor colorWithHexString(const QString& text)
{
    if (text.isNull())
        return colorWithRed(0, 0, 0, 1);
    QString rest = text;
    rest.remove(QLatin1Char('#'));
    const QList<uint> codes = rest.toUcs4();
    qsizetype i = 0;
    // Leading symbols are skipped, in code units as the text holds them.
    qsizetype units = 0;
    // Counting code units keeps pos aligned with rest's UTF-16 indices when a skipped symbol needs
    // a surrogate pair.
    while (i < codes.size() && isSkippedSymbol(codes[i])) {
        units += QChar::requiresSurrogates(codes[i]) ? 2 : 1;
        ++i;
    }
    qsizetype pos = units;
    // An optional "0x" before the digits.
    if (pos + 2 < rest.size() && rest[pos] == QLatin1Char('0') && (rest[pos + 1] == QLatin1Char('x') || rest[pos + 1] == QLatin1Char('X'))
        && hexDigit(rest[pos + 2]) >= 0)
        pos += 2;
    quint64 value = 0;
    bool any = false;
    for (; pos < rest.size() && hexDigit(rest[pos]) >= 0; ++pos) {
        any = true;
        // Past 32 bits the number saturates, as a hexadecimal scanner does.
        value = qMin<quint64>(value * 16 + quint64(hexDigit(rest[pos])), 0xFFFFFFFFull);
    }
    // Text without digits gives an invalid colour, whereas null text gives opaque black.
    if (!any)
        return QColor();
    const quint32 v = quint32(value);
    // Only the low 24 bits count and alpha is always 1: "#FF8000" gives 1.0, about 0.502 and 0.
    return colorWithRed(double(float((v >> 16) & 255) / 255.0f), double(float((v >> 8) & 255) / 255.0f),
                        double(float(v & 255) / 255.0f), 1.0);
}

QColor colorWithDictionary(const QVariantMap& dictionary)
{
    // A missing key reads as 0, so a map without "Alpha" gives a fully transparent colour.
    auto component = [&](const char* key) { return double(dictionary.value(QLatin1String(key)).toFloat()); };
    return colorWithRed(component("Red"), component("Green"), component("Blue"), component("Alpha"));
}

// 1 for the RGB-like specs (HSV and HSL read back through redF and friends), 2 for CMYK, -1 for
// invalid.
int colorSpaceModel(const QColor& color)
{
    switch (color.spec()) {
    case QColor::Rgb:
    case QColor::ExtendedRgb:
    case QColor::Hsv:
    case QColor::Hsl:
        return 1;
    case QColor::Cmyk:
        return 2;
    case QColor::Invalid:
        break;
    }
    return -1;
}

bool red(const QColor& color, double* red, double* green, double* blue, double* alpha)
{
    if (colorSpaceModel(color) != 1)
        return false;
    // Null out-pointers are skipped, so callers ask only for the components they need.
    if (red)
        *red = color.redF();
    if (green)
        *green = color.greenF();
    if (blue)
        *blue = color.blueF();
    if (alpha)
        *alpha = color.alphaF();
    return true;
}

quint32 rgbHex(const QColor& color)
{
    double r = 0, g = 0, b = 0;
    if (!red(color, &r, &g, &b, nullptr))
        return 0;
    // Clamps to 0..1 and rounds half away from zero: 0.5 becomes 127.5, then 128.
    auto byte = [](double c) {
        if (c < 0)
            c = 0;
        if (c >= 1)
            c = 1;
        return quint32(std::lround(float(255.0 * c)));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

QString hexStringFromColor(const QColor& color)
{
    // Six upper-case digits, zero-padded ("%0.6X").
    return QString::asprintf("%.6X", rgbHex(color));
}

QVariantMap dictionary(const QColor& color)
{
    double r = 0, g = 0, b = 0, a = 0;
    if (!red(color, &r, &g, &b, &a))
        return {};
    // The components are stored as floats, the same keys colorWithDictionary reads.
    return {{"Red", float(r)}, {"Green", float(g)}, {"Blue", float(b)}, {"Alpha", float(a)}};
}

QVariantList arrayFromRGBAComponents(const QColor& color)
{
    double r = 0, g = 0, b = 0, a = 0;
    if (!red(color, &r, &g, &b, &a))
        return {};
    return {float(r), float(g), float(b), float(a)};
}

QColor modifyColor(const QColor& color, float red, float green, float blue, float alpha)
{
    const QVariantList current = arrayFromRGBAComponents(color);
    // Each delta is in 0 to 255 units, added to the current 0 to 1 component: red 0.5 with delta
    // 51 becomes 0.7. A colour without components starts from 0.
    auto component = [&](int i, float delta) {
        const double now = current.isEmpty() ? 0.0 : current[i].toDouble();
        return double(float(double(delta) / 255.0 + now));
    };
    return colorWithRed(component(0, red), component(1, green), component(2, blue), component(3, alpha));
}

Image imageWithBounds(const QColor& color, const QRectF& bounds)
{
    // Only the size of bounds is used; the swatch is drawn from the origin.
    const QRectF rect(QPointF(0, 0), bounds.size());
    return Image::render(rect.size(), [&](QPainter& painter) { ColorView::fill(painter, rect, color); });
}

} // namespace ColorExtensions
