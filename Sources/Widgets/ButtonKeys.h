#pragma once

#include "Canvas/iOSView.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

// Steps the button models share when they are built from a page item.
namespace ButtonKeys {

// The item's frame with a zero width or height replaced by the default.
QRectF frameWithDefaultSize(const QVariantMap& dictionary, double width, double height);
// "Title", or "Button" when the item has none.
QString title(const QVariantMap& dictionary);
// Writes a text or colour key only when it is set.
void insertText(QVariantMap& dictionary, const QString& key, const QString& text);
void insertColor(QVariantMap& dictionary, const QString& key, const QColor& color);

} // namespace ButtonKeys
