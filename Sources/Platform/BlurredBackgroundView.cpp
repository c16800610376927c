#include "Platform/BlurredBackgroundView.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

quint64& made()
{
    static quint64 count = 0;
    return count;
}

// Widths of three box blurs whose succession approximates a Gaussian of
// standard deviation sigma (three passes are within a few percent of it).
std::array<int, 3> boxWidths(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 4.0 * 3 * lower - 3 * 3) / (-4.0 * lower - 4));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[size_t(i)] = i < m ? lower : upper;
    return widths;
}

// The mean of a window of width pixels, sum / width rounded, by a multiply
// and a shift: divisions would take most of the blur's time.
struct Mean {
    explicit Mean(int width)
        : half(width / 2)
        , inverse(((qint64(1) << 24) + width - 1) / width)
    {
    }
    int operator()(int sum) const { return int((qint64(sum + half) * inverse) >> 24); }
    int half;
    qint64 inverse;
};

// One box pass along a line of count pixels, in place; pixels past either
// end repeat the edge pixel. Four premultiplied channels.
void boxLine(QRgb* line, int count, int radius, std::vector<QRgb>& padded)
{
    if (radius <= 0 || count <= 1)
        return;
    // The line with radius + 1 copies of each edge pixel on either side, so
    // that the running sum below never tests a bound.
    padded.resize(size_t(count + 2 * radius + 2));
    QRgb* p = padded.data() + radius + 1;
    for (int i = 0; i < count; ++i)
        p[i] = line[i];
    std::fill(padded.data(), p, p[0]);
    std::fill(p + count, padded.data() + padded.size(), p[count - 1]);
    const Mean mean(2 * radius + 1);
    int a = 0, r = 0, g = 0, b = 0;
    for (int i = -radius; i <= radius; ++i)
        a += qAlpha(p[i]), r += qRed(p[i]), g += qGreen(p[i]), b += qBlue(p[i]);
    for (int i = 0; i < count; ++i) {
        line[i] = qRgba(mean(r), mean(g), mean(b), mean(a));
        const QRgb out = p[i - radius];
        const QRgb in = p[i + radius + 1];
        a += qAlpha(in) - qAlpha(out), r += qRed(in) - qRed(out);
        g += qGreen(in) - qGreen(out), b += qBlue(in) - qBlue(out);
    }
}

// The same box pass down every column at once, row by row, which keeps to
// the memory's order where a column at a time would stride across it.
void boxColumns(QRgb* pixels, int w, int h, int stride, int radius, std::vector<QRgb>& source, std::vector<int>& sums)
{
    if (radius <= 0 || h <= 1)
        return;
    // Every element is written below: a buffer kept at this size costs nothing here.
    source.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + y * stride, w, source.data() + size_t(y) * size_t(w));
    auto row = [&](int y) { return source.data() + size_t(std::clamp(y, 0, h - 1)) * size_t(w); };
    sums.assign(size_t(w) * 4, 0);
    int* s = sums.data();
    auto add = [&](const QRgb* line, int sign) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            s[4 * x] += sign * qAlpha(p), s[4 * x + 1] += sign * qRed(p);
            s[4 * x + 2] += sign * qGreen(p), s[4 * x + 3] += sign * qBlue(p);
        }
    };
    for (int k = -radius; k <= radius; ++k)
        add(row(k), 1);
    const Mean mean(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        QRgb* out = pixels + y * stride;
        for (int x = 0; x < w; ++x)
            out[x] = qRgba(mean(s[4 * x + 1]), mean(s[4 * x + 2]), mean(s[4 * x + 3]), mean(s[4 * x]));
        add(row(y - radius), -1);
        add(row(y + radius + 1), 1);
    }
}

void saturate(QImage& image, float factor)
{
    // Mixes each pixel with its luminance (Rec. 709 weights), as a colour
    // matrix filter does; premultiplied components stay within their alpha.
    // In 16.16 fixed point: a phone page is two hundred thousand pixels, and
    // rounding three reals for each took as long as the blur itself.
    constexpr qint64 one = qint64(1) << 16;
    const qint64 f = std::llround(double(factor) * double(one));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int alpha = qAlpha(p);
            // 0.2126, 0.7152 and 0.0722 of 65536, summing to 65536.
            const qint64 luma = 13933 * qint64(qRed(p)) + 46871 * qint64(qGreen(p)) + 4732 * qint64(qBlue(p));
            auto mix = [&](int c) {
                const qint64 mixed = luma * one + (qint64(c) * one - luma) * f; // 32 fraction bits
                const qint64 rounded = (mixed + (qint64(1) << 31)) >> 32;
                return int(std::clamp<qint64>(rounded, 0, alpha));
            };
            line[x] = qRgba(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)), alpha);
        }
    }
}

} // namespace

BlurredBackgroundView::BlurredBackgroundView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void BlurredBackgroundView::setBlurRadius(float radius)
{
    m_blurRadius = radius;
    resetFilters();
}

void BlurredBackgroundView::setSaturationFactor(float factor)
{
    m_saturationFactor = factor;
    resetFilters();
}

void BlurredBackgroundView::resetFilters()
{
    m_stale = true;
    setNeedsDisplay();
}

quint64 BlurredBackgroundView::blursMade()
{
    return made();
}

QImage BlurredBackgroundView::blurred(const QImage& source, float radius, float saturation)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Scratch scratch;
    blurInPlace(image, radius, saturation, scratch);
    return image;
}

void BlurredBackgroundView::blurInPlace(QImage& image, float radius, float saturation, Scratch& scratch)
{
    if (radius > 0 && !image.isNull()) {
        const int w = image.width(), h = image.height();
        auto* pixels = reinterpret_cast<QRgb*>(image.bits());
        const int stride = int(image.bytesPerLine() / 4);
        for (const int box : boxWidths(radius)) {
            const int half = (box - 1) / 2;
            for (int y = 0; y < h; ++y)
                boxLine(pixels + y * stride, w, half, scratch.line);
            boxColumns(pixels, w, h, stride, half, scratch.columns, scratch.sums);
        }
    }
    if (saturation != 1.0f)
        saturate(image, saturation);
}

void BlurredBackgroundView::drawBackdrop(QImage& image)
{
    const QSize size = bounds().size().toSize();
    if (image.size() != size.expandedTo(QSize(1, 1)) || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QPoint origin = frame().topLeft().toPoint();
    const QRect area(origin, size);
    QPainter painter(&image);
    // The superview's own drawing, then every view behind this one, back to front.
    parent->render(&painter, -origin, QRegion(area), QWidget::RenderFlags());
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isHidden() || !sibling->geometry().intersects(area))
            continue;
        const QRect part = sibling->geometry().intersected(area);
        sibling->render(&painter, part.topLeft() - origin, QRegion(part.translated(-sibling->pos())),
                        QWidget::DrawChildren);
    }
}

void BlurredBackgroundView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_stale || m_blurredFrame != frame()) {
        // Drawn and blurred in the picture of the last pass: a menu redrawn
        // at every refresh allocates nothing.
        drawBackdrop(m_blurred);
        blurInPlace(m_blurred, m_blurRadius, m_saturationFactor, m_scratch);
        m_blurredFrame = frame();
        m_stale = false;
        ++made();
    }
    painter.drawImage(bounds().topLeft(), m_blurred);
}
