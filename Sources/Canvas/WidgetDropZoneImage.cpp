#include "Canvas/WidgetDropZoneImage.h"

#include "App/PictureCopy.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>
#include <utility>

namespace {
namespace widgetdropzoneimage {

const QColor lightGrey(170, 170, 170); // two thirds white

// Pictures made at the size a well draws them, for every well: the module
// inspector's well shows each kind's icon in turn as modules are selected,
// and scaling the icon down again at each selection took a tenth of it.
Image fittedPicture(const Image& image, const QSizeF& size)
{
    using Key = std::pair<qint64, std::pair<qint64, qint64>>;
    static QHash<Key, Image> made;
    const Key key{image.pixels().cacheKey(), {qRound64(size.width() * 64), qRound64(size.height() * 64)}};
    if (auto found = made.constFind(key); found != made.cend())
        return *found;
    if (made.size() >= 32)
        made.clear();
    return *made.insert(key, ImageExtensions::resizedImageBis(image, size));
}

// The photo pictogram of the empty well: a framed landscape with a sun.
Image photoGlyph(double size, const QColor& color)
{
    return Image::render(QSizeF(size, size), [size, color](QPainter& painter) {
        const double unit = size / 16;
        painter.setPen(QPen(color, unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        const QRectF frame(unit * 1.5, unit * 3, unit * 13, unit * 10);
        painter.drawRoundedRect(frame, unit, unit);
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(unit * 10.5, unit * 6), unit * 1.2, unit * 1.2);
        QPainterPath hills;
        hills.moveTo(frame.left() + unit, frame.bottom() - unit);
        hills.lineTo(unit * 6, unit * 6.5);
        hills.lineTo(unit * 9, unit * 10);
        hills.lineTo(unit * 10.5, unit * 8.5);
        hills.lineTo(frame.right() - unit, frame.bottom() - unit);
        hills.closeSubpath();
        painter.drawPath(hills);
    });
}

// The largest picture the app needs: a full-screen picture of the largest
// tablet at double resolution fits in it. A larger photograph is taken at
// this size, so no later reader (the preview, the upload) meets the full one.
constexpr QSize kLargestPicture(4096, 4096);

struct DroppedPicture {
    Image fitted;   // decoded within kLargestPicture
    QSizeF points;  // the file's own size in points
    bool scaled = false;
    bool transparent = true; // the file's pixels have an alpha channel
};

// Nothing when the file is no picture, or is one too large to read (why
// then says so). The size comes from the file's header, the check that it
// decodes from the fitted decode: a photograph of many megapixels is never
// decoded whole when its format can scale while reading.
std::optional<DroppedPicture> readDropped(const QString& path, QString* why)
{
    DroppedPicture dropped;
    dropped.fitted = ImageReading::fitted(path, kLargestPicture, why);
    if (dropped.fitted.isNull())
        return std::nullopt;
    QImageReader header(path);
    QSize pixels = header.size();
    if (header.transformation() & QImageIOHandler::TransformationRotate90)
        pixels.transpose();
    if (!pixels.isValid())
        return DroppedPicture{dropped.fitted, dropped.fitted.size()};
    dropped.transparent = QImage::toPixelFormat(header.imageFormat()).alphaUsage() == QPixelFormat::UsesAlpha;
    dropped.scaled = pixels != dropped.fitted.pixelSize();
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    dropped.points = doubled ? QSizeF(pixels) / 2.0 : QSizeF(pixels);
    return dropped;
}

// Writes the fitted picture beside nothing else in folder, under the file's
// own name; a format that cannot be written becomes JPEG, or PNG when the
// picture has transparency. Empty when it cannot be written.
QString writeFitted(const DroppedPicture& picture, const QString& source, const QTemporaryDir& folder)
{
    const QFileInfo info(source);
    QString suffix = info.suffix();
    QByteArray format = suffix.toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        format = picture.transparent ? "png" : "jpg";
        suffix = QString::fromLatin1(format);
    }
    const QString path = folder.filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
    QImageWriter writer(path, format);
    // A photograph's quality. The PNG writer reads a quality as its
    // compression: 85 is zlib's fastest level, which still halves a
    // photograph's copy where the usual level takes several times as long
    // for little less, and the drop waits for the write.
    writer.setQuality(format == "png" ? 85 : 92);
    return writer.write(picture.fitted.pixels()) ? path : QString();
}

void tellNotTaken(const QString& path, const QString& why)
{
    const QString message = Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED")).arg(QFileInfo(path).fileName());
    const QString info = Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED_INFO")).arg(why);
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(message, info, {});
    else
        logLine(message + QLatin1Char(' ') + info);
}

// A file that cannot be read is no picture of a wrong format: the user is
// told why it was refused. False when it cannot be read.
bool readable(const QString& path)
{
    QFile source(path);
    QString why;
    if (PictureCopy::openSource(source, &why))
        return true;
    tellNotTaken(path, why);
    return false;
}

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

QFont systemFont(int size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(qMax(1, size));
    return font;
}

} // namespace widgetdropzoneimage
} // namespace

WidgetDropZoneImage::WidgetDropZoneImage(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setAcceptDrops(true);
    // Right clicks come through mousePressEvent only, never twice.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void WidgetDropZoneImage::refresh()
{
    m_image = m_dataSource ? m_dataSource->imageWidgetDropZoneImage(this) : Image();
    setNeedsDisplay();
}

void WidgetDropZoneImage::setWidgetEnabled(bool enabled)
{
    m_widgetEnabled = enabled;
    setNeedsDisplay();
}

QMenu* WidgetDropZoneImage::contextualMenu()
{
    const QString restore = Localized(QStringLiteral("Restore default"));
    auto* menu = new QMenu(restore, this);
    menu->addAction(restore, this, [this] { deleteImage(); });
    return menu;
}

void WidgetDropZoneImage::deleteImage()
{
    m_imageName.clear();
    if (m_delegate)
        m_delegate->deleteWidgetDropZone(this);
    setNeedsDisplay();
}

bool WidgetDropZoneImage::performDragOperation(const QStringList& filenames)
{
    if (filenames.isEmpty())
        return true;
    const QString path = filenames.first();
    if (!widgetdropzoneimage::readable(path))
        return true;
    QString tooLarge;
    const std::optional<widgetdropzoneimage::DroppedPicture> picture = widgetdropzoneimage::readDropped(path, &tooLarge);
    // A picture too large to read is no file of a wrong format either.
    if (!picture && !tooLarge.isEmpty()) {
        widgetdropzoneimage::tellNotTaken(path, tooLarge);
        return true;
    }
    if ((m_delegate && !m_delegate->checkFileFormat(this, path)) || !picture) {
        if (m_delegate)
            m_delegate->fileFormatDoesNotMatch(this);
        return true;
    }
    if (m_width != -1 && m_height != -1 && (picture->points.width() != m_width || picture->points.height() != m_height)) {
        if (m_delegate)
            m_delegate->sizeDoesNotMatch(this);
        return true;
    }
    // The owner copies the file it is handed while it is told: a fitted
    // copy in a folder of the moment stands in for a photograph too large.
    QTemporaryDir folder;
    QString taken = path;
    if (picture->scaled) {
        taken = folder.isValid() ? widgetdropzoneimage::writeFitted(*picture, path, folder) : QString();
        if (taken.isEmpty()) {
            if (m_delegate)
                m_delegate->fileFormatDoesNotMatch(this);
            return true;
        }
    }
    if (m_delegate)
        m_delegate->widgetDropZoneImage(this, taken);
    refresh();
    return true;
}

void WidgetDropZoneImage::popUpContextMenu(const QPoint& globalPosition)
{
    QMenu* menu = contextualMenu();
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPosition);
}

void WidgetDropZoneImage::mousePressEvent(QMouseEvent* event)
{
    // Ctrl-click stands for the Command-click of the original platform.
    const bool menuClick = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    if (menuClick)
        popUpContextMenu(event->globalPosition().toPoint());
    event->accept();
}

void WidgetDropZoneImage::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void WidgetDropZoneImage::dragLeaveEvent(QDragLeaveEvent* event)
{
    View::dragLeaveEvent(event);
    setNeedsDisplay();
}

void WidgetDropZoneImage::dropEvent(QDropEvent* event)
{
    performDragOperation(widgetdropzoneimage::localFiles(event->mimeData()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void WidgetDropZoneImage::drawRect(QPainter& painter, const QRectF&)
{
    const double bw = bounds().width();
    const double bh = bounds().height();
    painter.fillRect(bounds(), m_backgroundColor);

    if (!m_image.isNull()) {
        // Fitted and centred; only the part inside the well's size, counted
        // from the picture's bottom-left corner, is drawn.
        const QSizeF fitted = AspectFitSize(m_image.size().width(), m_image.size().height(), bw, bh);
        if (m_fitted.isNull() || m_fittedFrom != m_image.pixels().cacheKey() || m_fitted.size() != fitted) {
            m_fitted = widgetdropzoneimage::fittedPicture(m_image, fitted);
            m_fittedFrom = m_image.pixels().cacheKey();
        }
        const Image& resized = m_fitted;
        const double sw = qMin(bw, fitted.width());
        const double sh = qMin(bh, fitted.height());
        const QRectF source(0, fitted.height() - sh, sw, sh);
        const QRectF dest((bw - fitted.width()) / 2, (bh - fitted.height()) / 2, sw, sh);
        resized.draw(painter, flippedRect(dest), source);
        return;
    }

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = bounds().adjusted(2, 2, -2, -2);
    QPainterPath fill;
    AddRoundedRectToPath(fill, inner, 5, 5);
    painter.fillPath(flippedPath(fill), QColor(250, 250, 250));
    QPainterPath border;
    AddRoundedRectToPath(border, inner, 10, 10);
    QPen dashed(QColor(170, 170, 170), m_dashWidth);
    if (m_dashWidth > 0 && m_dash1 > 0)
        dashed.setDashPattern({m_dash1 / m_dashWidth, m_dash2 / m_dashWidth}); // in units of the line width
    dashed.setDashOffset(0);
    painter.strokePath(flippedPath(border), dashed);

    const bool hasTitle = !m_title.isEmpty();
    if (m_showImage == 1) {
        const Image glyph = widgetdropzoneimage::photoGlyph(m_iconSize, widgetdropzoneimage::lightGrey);
        const QPointF lowerLeft((bw - glyph.size().width()) / 2, (bh - glyph.size().height()) / 2 + (hasTitle ? 20 : 5));
        glyph.compositeToPoint(painter, flippedPoint(lowerLeft));
    }
    if (hasTitle) {
        QFont font = widgetdropzoneimage::systemFont(m_fontSize);
        // A caption wider than the well is drawn smaller rather than cut at both ends.
        const double room = bw - 16;
        if (const double advance = QFontMetricsF(font).horizontalAdvance(m_title); advance > room && room > 0)
            font.setPixelSize(qMax(1, int(m_fontSize * room / advance)));
        const QFontMetricsF metrics(font);
        const QSizeF text(metrics.horizontalAdvance(m_title), metrics.height());
        const QPointF origin = m_showImage == 1 ? QPointF((bw - text.width()) / 2, 40)
                                                : QPointF((bw - text.width()) / 2, (bh - text.height()) / 2);
        painter.setFont(font);
        painter.setPen(widgetdropzoneimage::lightGrey);
        painter.drawText(flippedRect(QRectF(origin, text)), Qt::AlignLeft | Qt::AlignTop, m_title);
    }
}
