#pragma once

#include "App/OneModule.h"
#include "Canvas/iOSView.h"
#include "Lists/iOSTableViewView.h"
#include "Menus/DrawerContentView.h"

#include <QColor>
#include <QPointer>
#include <memory>
#include <span>
#include <vector>

class iOSTableCell;

// What the drawer menus (side bar, animated side bar, frosted menu) share:
// they show the drawer open, a list on the left with a header band (the
// title in upper case, or a picture) and one row per active content module
// (positions 2 on of the module list), and beside it the first content
// module's page, active or not.
//
// Their settings (kept by the navigation module) are colours as six hex
// digits and texts. A present key is read as it is, so a colour text that is
// not hexadecimal leaves that colour unset; an absent colour or title takes
// the menu's default, an absent image name leaves the name as it was. Only
// the fields that are set are written back.
//
// Every refresh builds the header and the rows again. The rows are the menu's
// child items; anything else the canvas put among them (the frosted page's
// generated second menu) leaves the list there, and its view stays where it is.
class DrawerMenu : public iOSView {
public:
    ~DrawerMenu() override;

    // The base keys and the settings keys.
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Header band, rows, the first content module's page; then a redraw.
    void refresh() override;
    // The page of the module at position index + 2; nothing happens outside the list.
    void setViewAtIndex(qint32 index);
    void updateMenu() { setViewAtIndex(m_selectedTab); }

    OneModuleList modules() const { return m_modules; }
    void setModules(const OneModuleList& modules) { m_modules = modules; }

    QString headerTitle() const { return m_headerTitle; }
    void setHeaderTitle(const QString& title) { m_headerTitle = title; }
    QColor headerTextColor() const { return m_headerTextColor; }
    void setHeaderTextColor(const QColor& color) { m_headerTextColor = color; }
    QString headerImageName() const { return m_headerImageName; }
    void setHeaderImageName(const QString& name) { m_headerImageName = name; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    // Kept, edited and saved; no footer and no selected row are drawn.
    QString footerImageName() const { return m_footerImageName; }
    void setFooterImageName(const QString& name) { m_footerImageName = name; }
    QColor selectedTintColor() const { return m_selectedTintColor; }
    void setSelectedTintColor(const QColor& color) { m_selectedTintColor = color; }
    QColor selectedTextColor() const { return m_selectedTextColor; }
    void setSelectedTextColor(const QColor& color) { m_selectedTextColor = color; }
    // Kept only: neither saved nor drawn.
    qint32 modeBackground() const { return m_modeBackground; }
    void setModeBackground(qint32 mode) { m_modeBackground = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }
    QString backgroundRetinaImageName() const { return m_backgroundRetinaImageName; }
    void setBackgroundRetinaImageName(const QString& name) { m_backgroundRetinaImageName = name; }
    QString backgroundPhone5ImageName() const { return m_backgroundPhone5ImageName; }
    void setBackgroundPhone5ImageName(const QString& name) { m_backgroundPhone5ImageName = name; }

    iOSTableViewView* tableView() const { return m_tableView; }
    DrawerContentView* contentView() const { return m_contentView; }
    qint32 selectedTab() const { return m_selectedTab; }

protected:
    // Flexible left margin, width, right margin, height and bottom margin:
    // the page follows the device the preview shows.
    static constexpr int pageMask = View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                                    | View::MaxYMargin;
    // The drawer keeps the width it was designed with (the page's less 100
    // points) on a wider device, as an app's drawer does on a tablet; the
    // page beside it takes the rest of the width.
    static constexpr int drawerMask = View::MaxXMargin | View::HeightSizable;
    static constexpr int besideDrawerMask = View::WidthSizable | View::HeightSizable;
    // A default colour from its components on the 0-255 scale, opaque.
    static QColor rgb(int red, int green, int blue);

    enum class Setting {
        HeaderTitle,
        HeaderColor,
        HeaderTextColor,
        HeaderImageName,
        FooterImageName,
        TintColor,
        TextColor,
        SelectedTintColor,
        SelectedTextColor,
    };
    using Settings = std::span<const Setting>;

    // Reads these keys, in this order, by the rules above.
    void readSettings(const QVariantMap& dictionary, Settings keys);
    // The keys settings() writes, in order, and those setSettings() reads.
    virtual Settings writtenSettings() const = 0;
    virtual Settings settingsOrder() const = 0;
    virtual QColor defaultFor(Setting setting) const = 0;

    // The steps of refresh() that differ between the menus.
    virtual void prepareList(iOSTableViewView&) {}
    virtual void dressTitleBand(iOSTableViewHeader&) {}
    // A row for the item, given its colours and refreshed.
    virtual std::unique_ptr<iOSTableCell> makeRow(const QVariantMap& item, qint32 width) const = 0;
    virtual void didRefresh() {}
    virtual void didShowPage() {}

    void setTableView(iOSTableViewView* list) { m_tableView = list; }
    void setContentView(DrawerContentView* content) { m_contentView = content; }
    void setSelectedTab(qint32 tab) { m_selectedTab = tab; }

    // Only the side bars have a band and list colour of their own.
    QColor m_headerColor;
    QColor m_tintColor;

private:
    QColor* colorField(Setting setting);
    const QColor* colorField(Setting setting) const;
    QString* textField(Setting setting);
    const QString* textField(Setting setting) const;
    void dropRows();

    QPointer<iOSTableViewView> m_tableView;
    QPointer<DrawerContentView> m_contentView;
    qint32 m_selectedTab = 0;
    QString m_headerTitle;
    QColor m_headerTextColor;
    QString m_headerImageName;
    QString m_footerImageName;
    QColor m_selectedTintColor;
    QColor m_selectedTextColor;
    QColor m_textColor;
    qint32 m_modeBackground = 0;
    QColor m_backgroundColor;
    qint32 m_imageMode = 0;
    QString m_backgroundImageName;
    QString m_backgroundRetinaImageName;
    QString m_backgroundPhone5ImageName;
    OneModuleList m_modules;
    // Child items that were not rows, taken off the list by a refresh and
    // kept so that their views stay on the page.
    std::vector<std::unique_ptr<iOSView>> m_released;
};
