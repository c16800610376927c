#pragma once

#include "Menus/DrawerMenu.h"

// What the side bar and the animated side bar share; they differ only in
// their type and their rows. The list (the page's width less 100 points) and
// every row take the tint colour, the header band its own colour; beside the
// list, 100 points of the first content module's page show on light grey.
//
// Its settings: "HeaderTitle", "HeaderColor", "HeaderTextColor",
// "HeaderImageName", "FooterImageName", "TintColor", "TextColor",
// "SelectedTintColor" and "SelectedTextColor".
class SideBarMenu : public DrawerMenu {
public:
    // The base's keys, the page size and "UUID", the list and the page strip
    // (the strip as wide as the whole page, so only its left 100 points show),
    // the settings, then a refresh.
    void initWithDictionary(const QVariantMap& dictionary) override;

    QColor defaultColor() const;
    QColor defaultSelectedColor() const;
    QColor defaultTextColor() const;
    QColor defaultSelectedTextColor() const;
    QColor defaultHeaderColor() const;
    QColor defaultHeaderTextColor() const;

    QColor headerColor() const { return m_headerColor; }
    void setHeaderColor(const QColor& color) { m_headerColor = color; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }

protected:
    virtual QString menuType() const = 0;
    Settings writtenSettings() const override;
    Settings settingsOrder() const override;
    QColor defaultFor(Setting setting) const override;
    void prepareList(iOSTableViewView& list) override;
    void dressTitleBand(iOSTableViewHeader& band) override;

    // A row of the given kind in the list's colours, refreshed.
    template <class Row>
    std::unique_ptr<iOSTableCell> makeRowOf(const QVariantMap& item, qint32 width) const
    {
        auto row = std::make_unique<Row>();
        row->initWithDictionary(item, width);
        row->setContentItem(item);
        row->setModeBackground(1);
        row->setBackgroundColor(m_tintColor);
        row->setColor(m_tintColor);
        row->setTextColor(textColor());
        row->refresh();
        return row;
    }
};
