#include "Lists/FixedRowParts.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/NSLabel.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/ImageView.h"

namespace FixedRowParts {

QString titleText(const QVariantMap& dictionary)
{
    const QString key = QStringLiteral("title");
    return dictionary.contains(key) ? WidgetKeys::stringValue(dictionary, key) : QStringLiteral("Title");
}

QString shownTitle(const QVariantMap& item, const QString& fallback)
{
    return orEmpty(item.contains(DataManagerItemTitle) ? item.value(DataManagerItemTitle).toString() : fallback);
}

QString postedOn(const QVariantMap& item, const std::function<QString(const QDateTime& local)>& format)
{
    const QVariant date = item.value(DataManagerItemPubDate);
    if (date.typeId() != QMetaType::QDateTime || !date.toDateTime().isValid())
        return orEmpty({});
    return QStringLiteral("Posted on %1").arg(format(date.toDateTime().toLocalTime()));
}

QString orEmpty(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

NSLabel* label(const QColor& color, const QFont& font)
{
    auto* label = new NSLabel();
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextAlignment(0);
    return label;
}

ImageView* pictureView(const QString& name)
{
    const Image picture = CanvasProject::resourceImageWithName(name);
    auto* view = new ImageView(QRectF(QPointF(0, 0), picture.size()));
    view->setImage(picture);
    return view;
}

}
