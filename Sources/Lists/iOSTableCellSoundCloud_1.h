#pragma once

#include "Lists/FixedRowParts.h"
#include "Lists/iOSTableCell.h"

class iOSTableCellSoundCloud_1View;

// A 50-point track row of the SoundCloud lists: a play icon and the item's
// title, or titleText when the item has none. Nothing else of the item shows,
// and the list's text colour is not used.
class iOSTableCellSoundCloud_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // titleText from "title" ("Title" when absent). Ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);
    void refresh() override;

    iOSTableCellSoundCloud_1View* playView() const;

    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text) { m_titleText = text; }

protected:
    // The row of a play-button style: its type, 50 high, its view.
    template <class RowView>
    void initPlayRow(const QString& type, const QVariantMap& dictionary, qint32 cellWidth)
    {
        initRow<RowView>(type, 50, cellWidth);
        m_titleText = FixedRowParts::titleText(dictionary);
        refresh();
    }

private:
    QString m_titleText;
};
