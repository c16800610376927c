/*
 * Turns names from a fixed table into glyph pictures drawn with a system icon font. loadedFamily
 * registers the font file once per process and keeps its family name, empty when the file is
 * missing or will not load; isAvailable and font both read that kept name. imageForGlyph looks the
 * name up, then renders its code point centred in a square Image.
 */
#include "Platform/IconFont.h"

#include "Platform/Log.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

struct Glyph {
    const char* name;
    char32_t codePoint;
};

// The names are the font's own; the table lists the glyphs the program draws.
constexpr Glyph kGlyphs[] = {
    {"check-circle", 0xF058},
    {"times-circle", 0xF057},
    {"times", 0xF00D},
    {"location-arrow", 0xF124},
    {"search", 0xF002},
};

QString loadedFamily()
{
    // The lambda runs only on the first call; a failure is logged once and kept as an empty
    // family, never tried again.
    static const QString family = [] {
        const QString path = IconFont::fontFile();
        if (!QFile::exists(path)) {
            logLine(QStringLiteral("Icon font missing (%1): check marks and other glyphs are not drawn").arg(path));
            return QString();
        }
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            logLine(QStringLiteral("Icon font %1 could not be loaded").arg(path));
            return QString();
        }
        return families.first();
    }();
    return family;
}

}

QString IconFont::fontFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");
}

bool IconFont::isAvailable()
{
    return !loadedFamily().isEmpty();
}

QFont IconFont::font(qreal pixelSize)
{
    QFont font(loadedFamily());
    // Rounds to whole pixels, never below 1: a size of 0.4 gives 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    // Keeps Qt from drawing a missing glyph with another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

char32_t IconFont::codePoint(const QString& name)
{
    for (const Glyph& glyph : kGlyphs)
        if (name == QLatin1String(glyph.name))
            return glyph.codePoint;
    return 0;
}

Image IconFont::imageForGlyph(const QString& name, qreal size, const QColor& color)
{
    const char32_t code = codePoint(name);
    // An unknown name (code 0), no font or a size of 0 or less each give a null Image.
    if (!code || !isAvailable() || size <= 0)
        return Image();
    const QString text = QString::fromUcs4(&code, 1);
    const QFont glyphFont = font(size);
    // Scale 2.0: a size of 16 gives 32×32 pixels that draw as 16×16 points.
    return Image::render(QSizeF(size, size), [&](QPainter& painter) {
        painter.setFont(glyphFont);
        painter.setPen(color);
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
    }, 2.0);
}
