#include "Lists/CellTemplateViews.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Extensions/StringExtensions.h"
#include "Lists/CellPictureDownloads.h"
#include "Lists/CellPictures.h"
#include "Platform/CacheName.h"
#include "Platform/ImageView.h"

#include <QFontDatabase>

namespace {
namespace celltemplateviews {

const QString kType = QStringLiteral("Type");
const QString kDataKey = QStringLiteral("DataKey");
const QString kItems = QStringLiteral("Items");
const QString kMask = QStringLiteral("AutoresizingMask");
const QString kColor = QStringLiteral("Color");
const QString kPubDate = QStringLiteral("DataManagerItemPubDate");
const QString kEnclosure = QStringLiteral("DataManagerEnclosureURL");
const QString kImageData = QStringLiteral("ImageData");

// The veils of list rows are redrawn at every refresh as a picture larger
// than any row, shown unscaled; made once per colour, as they are large.
Image veilPicture(const QColor& color, double side)
{
    static QHash<QPair<QRgb, int>, Image> made;
    const QPair<QRgb, int> key(color.rgba(), int(side));
    auto it = made.constFind(key);
    if (it == made.cend())
        it = made.insert(key, ImageExtensions::imageWithColor(color, QRectF(0, 0, side, side)));
    return it.value();
}

QColor overlayColor(const QVariantMap& item)
{
    return ColorExtensions::colorWithRed(WidgetKeys::intValue(item, QStringLiteral("IndexWhite")) / 255.0,
        WidgetKeys::intValue(item, QStringLiteral("IndexWhite")) / 255.0,
        WidgetKeys::intValue(item, QStringLiteral("IndexWhite")) / 255.0,
        WidgetKeys::intValue(item, QStringLiteral("IndexAlpha")) / 255.0);
}

// Texts show as they are and numbers as their decimal form; any other value
// (a date, data, a list) has no text.
QString textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

QStringList filtersOf(const QVariantMap& item)
{
    QStringList filters;
    for (const QVariant& filter : item.value(QStringLiteral("Filters")).toList())
        filters.append(filter.toString());
    return filters;
}

void applyMask(View* view, const QVariantMap& item)
{
    if (item.contains(kMask))
        view->setAutoresizingMask(WidgetKeys::intValue(item, kMask));
}

} // namespace celltemplateviews
} // namespace

void CellTemplateViews::build(View* parent, const QVariantList& items)
{
    for (const QVariant& value : items) {
        QVariantMap item = value.toMap();
        const QString type = WidgetKeys::stringValue(item, celltemplateviews::kType);
        const QRectF frame(WidgetKeys::intValue(item, QStringLiteral("Left")), WidgetKeys::intValue(item, QStringLiteral("Top")),
            WidgetKeys::intValue(item, QStringLiteral("Width")), WidgetKeys::intValue(item, QStringLiteral("Height")));
        View* control = nullptr;
        View* shown = nullptr;
        if (type == QLatin1String("Background")) {
            if (m_cell == CellTemplate::Cell::List)
                m_backgroundItems = item.value(celltemplateviews::kItems).toList();
        } else if (type == QLatin1String("FrameBox")) {
            auto* box = new ColorView(frame);
            box->setColor(ColorExtensions::colorWithHexString(WidgetKeys::stringValue(item, celltemplateviews::kColor)));
            shown = box;
        } else if (type == QLatin1String("Overlay")) {
            auto* veil = new ImageView(frame);
            if (m_cell == CellTemplate::Cell::List) {
                veil->setImage(ImageExtensions::imageWithColor(celltemplateviews::overlayColor(item), QRectF(QPointF(0, 0), frame.size())));
                control = veil;
            } else {
                // Tiles never refresh their veils: one larger than a tile, unscaled.
                veil->setImageScaling(ImageView::Scaling::None);
                veil->setImage(celltemplateviews::veilPicture(celltemplateviews::overlayColor(item), 500));
            }
            shown = veil;
        } else if (type == QLatin1String("OVImageView")) {
            auto* picture = new OVImageView(frame);
            picture->setImageMode(WidgetKeys::intValue(item, QStringLiteral("ImageMode")));
            shown = control = picture;
        } else if (type == QLatin1String("Label")) {
            auto* label = new NSLabel(frame);
            label->setTextColor(ColorExtensions::colorWithHexString(WidgetKeys::stringValue(item, QStringLiteral("TextColor"))));
            label->setBackgroundColor(Qt::transparent);
            label->setTextAlignment(labelAlignment(WidgetKeys::intValue(item, QStringLiteral("Alignment"))));
            label->setFont(labelFont(item));
            shown = control = label;
        }
        if (shown) {
            celltemplateviews::applyMask(shown, item);
            parent->addSubview(shown);
        }
        if (item.contains(celltemplateviews::kDataKey))
            m_items.insert(WidgetKeys::stringValue(item, celltemplateviews::kDataKey), {item, control});
    }
}

View* CellTemplateViews::controlWithKey(const QString& key) const
{
    const auto it = m_items.constFind(key);
    return it == m_items.cend() ? nullptr : it->control.data();
}

void CellTemplateViews::fill(const QVariantList& items, const QVariantMap& contentItem, const QString& cachePath, const QColor& textColor)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const QVariant& value : items) {
        const QVariantMap item = value.toMap();
        if (!item.contains(celltemplateviews::kDataKey))
            continue;
        const QString type = WidgetKeys::stringValue(item, celltemplateviews::kType);
        View* control = controlWithKey(WidgetKeys::stringValue(item, celltemplateviews::kDataKey));
        if (!control)
            continue;
        // The view registered under the key may be a later item's of another
        // type; each kind of view is only filled as what it is.
        if (type == QLatin1String("Overlay") && m_cell == CellTemplate::Cell::List) {
            if (auto* veil = qobject_cast<ImageView*>(control); veil && !qobject_cast<OVImageView*>(control)) {
                veil->setImage(celltemplateviews::veilPicture(celltemplateviews::overlayColor(item), 1000));
                veil->setImageScaling(ImageView::Scaling::None);
            }
        } else if (type == QLatin1String("OVImageView")) {
            if (auto* picture = qobject_cast<OVImageView*>(control))
                fillPicture(item, picture, contentItem, cachePath);
        } else if (type == QLatin1String("Label")) {
            auto* label = qobject_cast<NSLabel*>(control);
            if (!label)
                continue;
            label->setText(QStringLiteral(""));
            if (textColor.isValid())
                label->setTextColor(textColor);
            const QString text = labelText(item, contentItem, now);
            if (!text.isEmpty())
                label->setText(text);
        }
    }
}

void CellTemplateViews::fillPicture(const QVariantMap& item, OVImageView* view, const QVariantMap& contentItem, const QString& cachePath) const
{
    const QVariantMap source = item.value(QStringLiteral("Source")).toMap();
    const QString method = WidgetKeys::stringValue(source, QStringLiteral("Method"));
    const QString content = WidgetKeys::stringValue(source, QStringLiteral("Content"));
    const QString localMethod = m_cell == CellTemplate::Cell::List ? QStringLiteral("KeyContentLocal") : QStringLiteral("KeyContentLocalCatalog");
    CellPictureDownloads& downloads = CellPictureDownloads::shared();

    if (method == QLatin1String("KeyContentBuiltIn")) {
        // A resource by name only: the locator's index holds file names, never paths.
        const QString name = celltemplateviews::textOf(contentItem.value(content));
        downloads.forget(view);
        view->setNewImage(name.contains(QLatin1Char('/')) ? Image() : CanvasProject::resourceImageWithName(name));
        return;
    }
    if (method == localMethod) {
        Image picture = CellPictures::pictureInFolder(cachePath, celltemplateviews::textOf(contentItem.value(content)), CellPictures::shownSize(*view));
        if (picture.isNull())
            picture = Image::fromData(contentItem.value(celltemplateviews::kImageData).toByteArray());
        downloads.forget(view);
        view->setNewImage(picture);
        return;
    }

    QString url = celltemplateviews::textOf(contentItem.value(WidgetKeys::stringValue(item, celltemplateviews::kDataKey)));
    if (url.isEmpty() && m_cell == CellTemplate::Cell::List)
        url = celltemplateviews::textOf(contentItem.value(celltemplateviews::kEnclosure));
    if (url.isEmpty() && method == QLatin1String("ImagesInHTMLString")) {
        const QStringList found = StringExtensions::imagesInHTMLString(celltemplateviews::textOf(contentItem.value(content)));
        if (!found.isEmpty())
            url = found.first();
    } else if (url.isEmpty() && method == QLatin1String("KeyContent")) {
        url = celltemplateviews::textOf(contentItem.value(content));
    }

    const QString placeholderName = WidgetKeys::stringValue(item, QStringLiteral("Placeholder"));
    const Image placeholder = placeholderName.isEmpty() ? Image() : CanvasProject::resourceImageWithName(placeholderName);
    if (url.isEmpty()) {
        downloads.forget(view);
        view->setNewImage(placeholder);
        return;
    }
    const Image cached = CellPictures::pictureInFolder(cachePath, cacheNameForURL(url), CellPictures::shownSize(*view));
    if (!cached.isNull()) {
        downloads.forget(view);
        view->setNewImage(cached);
        return;
    }
    view->setNewImage(placeholder);
    view->setCachePath(cachePath);
    downloads.load(view, url, cachePath);
}

QString CellTemplateViews::labelText(const QVariantMap& templateItem, const QVariantMap& contentItem, const QDateTime& now)
{
    const QString key = WidgetKeys::stringValue(templateItem, celltemplateviews::kDataKey);
    const QStringList filters = celltemplateviews::filtersOf(templateItem);
    if (key == celltemplateviews::kPubDate) {
        const QVariant value = contentItem.value(key);
        if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
            return {};
        const QDateTime date = value.toDateTime();
        if (!filters.isEmpty() && filters.first() == QLatin1String("FormatDateTwitter"))
            return shortAge(date, now);
        const QString format = filters.isEmpty() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
        return QStringLiteral("Posted on %1").arg(date.toLocalTime().toString(format));
    }
    const QString text = celltemplateviews::textOf(contentItem.value(key));
    if (filters.contains(QStringLiteral("RemoveHTMLString256")))
        return StringExtensions::removeHTMLTagsWithSize(text, 256);
    return text;
}

QString CellTemplateViews::shortAge(const QDateTime& date, const QDateTime& now)
{
    const QDateTime local = date.toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return local.toString(QStringLiteral("HH:mm"));
    // A date still to come has no age yet: "0d", never a negative count.
    const qint64 days = std::max<qint64>(0, date.msecsTo(now) / 86400000);
    if (days <= 31)
        return QStringLiteral("%1d").arg(days);
    if (days <= 365)
        return QStringLiteral("%1m").arg(days / 31);
    return QStringLiteral("%1y").arg(days / 365);
}

QFont CellTemplateViews::labelFont(const QVariantMap& templateItem)
{
    const QString name = WidgetKeys::stringValue(templateItem, QStringLiteral("FontName"));
    const int size = WidgetKeys::intValue(templateItem, QStringLiteral("FontSize"));
    const bool bold = WidgetKeys::boolValue(templateItem, QStringLiteral("FontBold"));
    // A font the machine lacks falls back to the theme's at the same size and
    // weight, so the row keeps its layout.
    if (name.isEmpty() || !QFontDatabase::hasFamily(name))
        return bold ? OneCustomTheme::defaultBoldFontWithSize(size) : OneCustomTheme::defaultFontWithSize(size);
    QFont font(name);
    // Sizes are device points, one pixel each in the preview, as the theme's.
    if (size > 0)
        font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

int CellTemplateViews::labelAlignment(qint64 templateAlignment)
{
    switch (templateAlignment) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
    case 4:
        return int(templateAlignment);
    default:
        return 0;
    }
}
