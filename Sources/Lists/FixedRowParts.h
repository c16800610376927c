#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>

class ImageView;
class NSLabel;
class QColor;
class QFont;

// What the fixed news and media rows share: their texts and their parts.
// No text is ever a null text: a label given one keeps what it showed, an
// empty one is cleared.
namespace FixedRowParts {

// "title" of the dictionary a row is made from, "Title" without one.
QString titleText(const QVariantMap& dictionary);
// The item's DataManagerItemTitle, else fallback.
QString shownTitle(const QVariantMap& item, const QString& fallback);
// "Posted on " and the item's DataManagerItemPubDate, in the local zone,
// as format writes it; empty when the item has no date.
QString postedOn(const QVariantMap& item, const std::function<QString(const QDateTime& local)>& format);
// A null text as the empty text.
QString orEmpty(const QString& text);

// A left-aligned label on a clear ground, with no frame yet.
NSLabel* label(const QColor& color, const QFont& font);
// An image view showing the resource picture, as large as it and at the origin.
ImageView* pictureView(const QString& name);

}
