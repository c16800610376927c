#pragma once

#include "Lists/iOSTableCell.h"

class iOSTableCellNews_5View;

// The news card row of the content lists: the item's title, its date as
// "Posted on MM/DD/YYYY" and its picture, from the cache folder or, failing
// that, downloaded into it while a default picture shows.
//
// The row keeps the labels' own colours whatever text colour the list gives
// it, and draws its item's title, never titleText, which is only written back.
class iOSTableCellNews_5 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // An 80-point row of the width; titleText from "title" ("Title" when
    // absent). Ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);
    // The base control keys and "title".
    QVariantMap dictionary() const override;
    // The item's title, date and picture to the view, then the base's refresh.
    void refresh() override;

    iOSTableCellNews_5View* newsView() const;

    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text) { m_titleText = text; }

    // The item's picture address: its image, else its enclosure, else the
    // first picture of its description; empty when it has none.
    static QString pictureAddress(const QVariantMap& item);

private:
    void showPicture(const QString& url);

    QString m_titleText;
};
