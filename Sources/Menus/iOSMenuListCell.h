#pragma once

#include "Lists/iOSTableCell.h"
#include "Platform/Image.h"

#include <QColor>
#include <QString>

class iOSMenuListCellView;

// One row of the list menu, 60 points high: the module's icon and its title
// in capitals, on a band of colour when the row is opaque. The list menu
// sets the properties and refreshes; setting one changes nothing on screen
// until the next refresh.
class iOSMenuListCell : public iOSTableCell {
public:
    static constexpr qint32 height = 60;

    using iOSTableCell::initWithDictionary;
    // The dictionary is not read: the row's content comes through its properties.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);
    // Colour, title (upper case by the locale's rules; "TITLE" without one)
    // in the title colour or black, the icon tinted alike, then the base's
    // background and layout. On a band, an ink that would hardly show on it
    // gives way to white or black.
    void refresh() override;

    iOSMenuListCellView* rowView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const Image& icone() const { return m_icone; }
    void setIcone(const Image& icon) { m_icone = icon; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }

private:
    QString m_title;
    Image m_icone;
    QColor m_color;
    QColor m_titleColor;
};
