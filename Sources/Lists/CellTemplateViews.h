#pragma once

#include "Lists/CellTemplate.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class OVImageView;
class View;

// The views of one template cell: built once inside the cell's view from the
// template's "Items", filled from a content item at every refresh. The list
// row and the grid tile share it; they differ as CellTemplate::Cell says.
//
// Every item is registered under its "DataKey" (a later item replaces an
// earlier one with the same key, whose view is then never filled). An item
// without a "DataKey" still builds its view, which nothing fills: a box or
// veil still shows, a label stays empty.
class CellTemplateViews {
public:
    explicit CellTemplateViews(CellTemplate::Cell cell)
        : m_cell(cell)
    {
    }

    // One view per "FrameBox", "Overlay", "OVImageView" and "Label" item,
    // added to parent above the views before it. "Background" items record
    // their bands (list rows only).
    void build(View* parent, const QVariantList& items);

    // Fills the labels and pictures from the content item; a valid textColor
    // replaces every label's own colour for good. Runs any number of times.
    void fill(const QVariantList& items, const QVariantMap& contentItem, const QString& cachePath, const QColor& textColor);

    // The view of the item registered under key; null when there is none.
    View* controlWithKey(const QString& key) const;
    // The template item registered under key (empty when none).
    QVariantMap itemWithKey(const QString& key) const { return m_items.value(key).item; }
    // The rectangles of the last "Background" item.
    const QVariantList& backgroundItems() const { return m_backgroundItems; }

    // --- the value rules, exposed for the cells and for tests ---

    // The text a "Label" item shows for the content item at the time now.
    static QString labelText(const QVariantMap& templateItem, const QVariantMap& contentItem, const QDateTime& now);
    // The short age of a date: "HH:mm" today, else "31d", "1m", "1y". A date
    // after now is "0d".
    static QString shortAge(const QDateTime& date, const QDateTime& now);
    // The label font of a template item ("FontName", "FontSize", "FontBold").
    static QFont labelFont(const QVariantMap& templateItem);
    // Template alignment (0 left, 1 centred, 2 right, 3 justified, 4 natural)
    // to the label view's (0 left, 1 right, 2 centred, 3 justified, 4 natural).
    static int labelAlignment(qint64 templateAlignment);

private:
    struct Entry {
        QVariantMap item;
        QPointer<View> control;
    };
    void fillPicture(const QVariantMap& item, OVImageView* view, const QVariantMap& contentItem, const QString& cachePath) const;

    CellTemplate::Cell m_cell;
    QHash<QString, Entry> m_items;
    QVariantList m_backgroundItems;
};
