#include "Design/PageTemplateCell.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/ResourceLocator.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>

namespace {

// The picture symbol tinted in one colour. Every thumbnail of a picker draws
// the same few greys, so each tint is made once.
const Image& tintedPicture(const QColor& color)
{
    static QString loadedFrom;
    static Image symbol;
    static QHash<QRgb, Image> tints;
    const QString path = ResourceLocator::shared().imagePath("PictureFlat.png", true);
    if (path != loadedFrom) {
        loadedFrom = path;
        symbol = Image::fromFile(path);
        tints.clear();
    }
    const QRgb key = color.rgba();
    auto it = tints.find(key);
    if (it == tints.end())
        it = tints.insert(key, symbol.isNull() ? Image() : ImageExtensions::blendImageWithColor(symbol, color));
    return *it;
}

} // namespace

PageTemplateCell::PageTemplateCell(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

QColor PageTemplateCell::paintColor(const QColor& color)
{
    if (color.spec() != QColor::ExtendedRgb)
        return color;
    auto unit = [](float v) { return qBound(0.0f, v, 1.0f); };
    return QColor::fromRgbF(unit(color.redF()), unit(color.greenF()), unit(color.blueF()), unit(color.alphaF()));
}

void PageTemplateCell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void PageTemplateCell::setCellElements(const QVariantList& elements)
{
    m_cellElements = elements;
    update();
}

void PageTemplateCell::addElement(int type, const QRectF& rect, const QColor& color, const QVariantMap& extra)
{
    QVariantMap element = extra;
    element.insert("Type", type);
    element.insert("Color", color);
    element.insert("OriginX", trunc32(rect.x()));
    element.insert("OriginY", trunc32(rect.y()));
    element.insert("Width", trunc32(rect.width()));
    element.insert("Height", trunc32(rect.height()));
    m_cellElements.append(element);
    update();
}

void PageTemplateCell::block(const QRectF& rect, const QColor& color)
{
    addElement(Block, rect, color);
}

void PageTemplateCell::frame(const QRectF& rect, int lineWidth, const QColor& color)
{
    addElement(Frame, rect, color, {{"LineWidth", lineWidth}});
}

void PageTemplateCell::circle(const QRectF& rect, const QColor& color)
{
    addElement(Circle, rect, color);
}

void PageTemplateCell::arrowLeft(const QRectF& rect, const QColor& color)
{
    addElement(ArrowLeft, rect, color);
}

void PageTemplateCell::arrowRight(const QRectF& rect, const QColor& color)
{
    addElement(ArrowRight, rect, color);
}

void PageTemplateCell::imageInBlock(const QRectF& rect, const QColor& color)
{
    addElement(Picture, rect, color);
}

void PageTemplateCell::drawRect(QPainter& painter, const QRectF&)
{
    paint(painter);
}

void PageTemplateCell::paint(QPainter& painter) const
{
    if (m_color.isValid())
        painter.fillRect(bounds(), paintColor(m_color));
    for (const QVariant& value : m_cellElements) {
        const QVariantMap element = value.toMap();
        // An element without a colour has nothing to draw with.
        const QColor color = paintColor(element.value("Color").value<QColor>());
        if (!color.isValid())
            continue;
        const double x = int32Value(element.value("OriginX"));
        const double y = int32Value(element.value("OriginY"));
        const double w = int32Value(element.value("Width"));
        const double h = int32Value(element.value("Height"));
        const QRectF rect(x, y, w, h);
        switch (int32Value(element.value("Type"))) {
        case Block: {
            // A block replaces what lies beneath it.
            const QPainter::CompositionMode mode = painter.compositionMode();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(rect, color);
            painter.setCompositionMode(mode);
            break;
        }
        case Frame:
            FrameRectWithWidth(painter, rect, int32Value(element.value("LineWidth")), color);
            break;
        case Circle: {
            QPainterPath path;
            path.addEllipse(rect);
            painter.fillPath(path, color);
            break;
        }
        case ArrowLeft: {
            QPainterPath path;
            path.addPolygon(QPolygonF({{x + w, y}, {x + w, y + h}, {x, y + h / 2}}));
            path.closeSubpath();
            painter.fillPath(path, color);
            break;
        }
        case ArrowRight: {
            QPainterPath path;
            path.addPolygon(QPolygonF({{x, y}, {x, y + h}, {x + w, y + h / 2}}));
            path.closeSubpath();
            painter.fillPath(path, color);
            break;
        }
        case Picture: {
            const Image& tinted = tintedPicture(color);
            if (!tinted.isNull()) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                tinted.draw(painter, rect, QRectF(QPointF(0, 0), tinted.size()), Image::Composite::SourceOver);
                painter.restore();
            }
            break;
        }
        default:
            break; // unknown kinds draw nothing; the next element still draws
        }
    }
}
