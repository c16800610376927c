#pragma once

#include "Lists/iOSTableCell.h"

class iOSTableCellPodcasts_1View;

// A 76-point episode row of the podcast lists: the item's title (titleText
// when it has none) and its date in the locale's full style. The spot and
// download icons always show; the list's text colour is not used.
class iOSTableCellPodcasts_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // titleText from "title" ("Title" when absent). Ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);
    void refresh() override;

    iOSTableCellPodcasts_1View* podcastView() const;

    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text) { m_titleText = text; }

private:
    QString m_titleText;
};
