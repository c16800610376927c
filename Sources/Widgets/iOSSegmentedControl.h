#pragma once

#include "Canvas/iOSView.h"
#include "Platform/Image.h"

#include <QVariantList>

class iOSSegmentedControlView;

// A row of joined segments, one title each. The model keeps its own list of
// segments (a text for a title, an Image for a picture, anything else kept as
// given) and hands a copy to its view, which keeps only texts and pictures.
// Indices are unsigned: storing at or past the end appends, reading past the
// end answers nothing, removing past the end does nothing.
class iOSSegmentedControl : public iOSView {
public:
    // Reads the identifier, mask and hidden flag; a zero size stays. Without
    // "Segments" there are two, "Item 1" and "Item 2".
    void initWithDictionary(const QVariantMap& dictionary) override;
    // "Style" as read and "Segments" (always): titles only, pictures are no
    // settings-file values and are left out.
    QVariantMap dictionary() const override;
    // Redraws only.
    void refresh() override;

    iOSSegmentedControlView* segmentedView() const;

    const QVariantList& segments() const { return m_segments; }
    quint64 numberOfSegments() const { return quint64(m_segments.size()); }
    void setTitle(const QString& title, quint64 index);
    void setImage(const Image& image, quint64 index);
    // The item when it is a text (a picture); else null.
    QString titleForSegmentAtIndex(quint64 index) const;
    Image imageForSegmentAtIndex(quint64 index) const;
    void addSegment();
    void removeSegmentAtIndex(qint32 index);
    // Stores the texts and pictures of the list from index 0 on, without
    // emptying the list first: segments past the last one stored stay.
    void setItems(const QVariantList& items);

    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }

private:
    // Replaces the item at index, or appends it when index is not below the count.
    void store(const QVariant& item, quint64 index);
    void handOver();

    QVariantList m_segments;
    qint32 m_style = 0;
};
