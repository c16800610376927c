#pragma once

#include "Lists/iOSTableCell.h"
#include "Menus/MenuRowView.h"

// The model shared by the rows of the drawer menus. Its content item stands
// for one content module ("identifier", "UUID", "Title", "Active"); refresh()
// shows the module's title ("Title" when it has none) and its large icon,
// found by UUID and then by kind, tinted with the row style's icon colour.
class MenuRowCell : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;

    // Colours and texts to the view, then the base's refresh (background, layout).
    void refresh() override;

    MenuRowView* rowView() const { return qobject_cast<MenuRowView*>(view()); }

    // Kept only: the row shows its item's title and icon.
    QString titleText() const { return m_titleText; }
    void setTitleText(const QString& text) { m_titleText = text; }
    const Image& icone() const { return m_icone; }
    void setIcone(const Image& icone) { m_icone = icone; }
    // Handed to the view; the side bars set it to the list's colour.
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    static constexpr qint32 menuRowHeight = 44;

protected:
    // The colour the icon is painted in.
    virtual QColor iconTint() const = 0;

private:
    QString m_titleText;
    Image m_icone;
    QColor m_color;
};
