#include "Design/DrawerMenuInspector.h"

#include "Design/MenuInspectorControls.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Menus/SideBarMenu.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
namespace drawermenuinspector {

constexpr int kRowHeight = 34;

const SideBarMenu& sideBar(const DrawerMenu& menu)
{
    return static_cast<const SideBarMenu&>(menu);
}

SideBarMenu& sideBar(DrawerMenu& menu)
{
    return static_cast<SideBarMenu&>(menu);
}

// The side bars' wells are given only drawers that are side bars (accept()).
const DrawerMenuInspector::ColorWell kSideBarWells[] = {
    {"MENU_DRAWER_LIST_COLOR", "ListColorWell", [](const DrawerMenu& m) { return sideBar(m).tintColor(); },
     [](DrawerMenu& m, const QColor& c) { sideBar(m).setTintColor(c); },
     [](const DrawerMenu& m) { return sideBar(m).defaultColor(); }},
    {"MENU_DRAWER_TEXT_COLOR", "TextColorWell", [](const DrawerMenu& m) { return m.textColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setTextColor(c); },
     [](const DrawerMenu& m) { return sideBar(m).defaultTextColor(); }},
    {"MENU_DRAWER_SELECTED_COLOR", "SelectedColorWell", [](const DrawerMenu& m) { return m.selectedTintColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setSelectedTintColor(c); },
     [](const DrawerMenu& m) { return sideBar(m).defaultSelectedColor(); }},
    // The selected row's text keeps its colour through a reset.
    {"MENU_DRAWER_SELECTED_TEXT_COLOR", "SelectedTextColorWell", [](const DrawerMenu& m) { return m.selectedTextColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setSelectedTextColor(c); }},
    {"MENU_DRAWER_HEADER_COLOR", "HeaderColorWell", [](const DrawerMenu& m) { return sideBar(m).headerColor(); },
     [](DrawerMenu& m, const QColor& c) { sideBar(m).setHeaderColor(c); },
     [](const DrawerMenu& m) { return sideBar(m).defaultHeaderColor(); }},
    {"MENU_DRAWER_HEADER_TEXT_COLOR", "HeaderTextColorWell", [](const DrawerMenu& m) { return m.headerTextColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setHeaderTextColor(c); },
     [](const DrawerMenu& m) { return sideBar(m).defaultHeaderTextColor(); }},
};

} // namespace drawermenuinspector
}

std::span<const DrawerMenuInspector::ColorWell> DrawerMenuInspector::sideBarWells()
{
    return drawermenuinspector::kSideBarWells;
}

DrawerMenuInspector::DrawerMenuInspector(const QString& layoutName, std::span<const ColorWell> wells)
    : m_wells(wells)
{
    // The title field, one row per colour, the reset button when some colour
    // has a default, then the two picture wells side by side.
    const bool withReset = std::any_of(wells.begin(), wells.end(), [](const ColorWell& w) { return w.defaultColor; });
    const int colorsTop = 66;
    const int resetTop = colorsTop + int(wells.size()) * drawermenuinspector::kRowHeight + 4;
    const int picturesTop = (withReset ? resetTop + 36 : resetTop) + 28;
    m_oView = InspectorLayout::body(picturesTop + 86);
    m_oView->setObjectName(layoutName);
    m_oTitle = InspectorLayout::field(Localized(QStringLiteral("MENU_DRAWER_TITLE")), 10, m_oView);
    m_oTitle->setObjectName(QStringLiteral("HeaderTitle"));
    InspectorLayout::onTextAction(m_oTitle, [this] { changeTitle(); });
    for (qsizetype i = 0; i < wells.size(); ++i) {
        ColorButton* button = MenuInspectorControls::colorRow(Localized(QLatin1String(wells[i].caption)),
                                                              colorsTop + int(i) * drawermenuinspector::kRowHeight, m_oView,
                                                              QLatin1String(wells[i].name));
        QObject::connect(button, &QPushButton::clicked, this, [this, i] { clickColorWell(int(i)); });
        m_colorButtons.append(button);
    }
    if (withReset) {
        m_reset = MenuInspectorControls::button(Localized(QStringLiteral("MENU_DRAWER_RESET")),
                                                QRect(16, resetTop, 228, 28), m_oView, QStringLiteral("ResetColors"));
        QObject::connect(m_reset, &QPushButton::clicked, this, [this] { resetDefaultColor(); });
    }
    m_oHeaderImage = MenuInspectorControls::pictureWell(Localized(QStringLiteral("MENU_DRAWER_HEADER_IMAGE")),
                                                        QRect(16, picturesTop, 110, 72), m_oView,
                                                        QStringLiteral("HeaderImageWell"), this);
    m_oFooterImage = MenuInspectorControls::pictureWell(Localized(QStringLiteral("MENU_DRAWER_FOOTER_IMAGE")),
                                                        QRect(134, picturesTop, 110, 72), m_oView,
                                                        QStringLiteral("FooterImageWell"), this);
}

DrawerMenuInspector::~DrawerMenuInspector()
{
    if (m_oView) {
        MenuInspectorControls::releaseWell(m_oHeaderImage);
        MenuInspectorControls::releaseWell(m_oFooterImage);
    }
    delete m_oView;
}

QWidget* DrawerMenuInspector::view() const
{
    return m_oView;
}

void DrawerMenuInspector::setItem(iOSView* item)
{
    m_currentItem = accept(item);
    const DrawerMenu* menu = m_currentItem.get();
    m_oTitle->setText(menu ? menu->headerTitle() : QString());
    for (qsizetype i = 0; i < m_wells.size(); ++i)
        m_colorButtons[i]->setColor(menu ? m_wells[i].get(*menu) : QColor());
    m_oHeaderImage->refresh();
    m_oFooterImage->refresh();
}

void DrawerMenuInspector::changeTitle()
{
    if (DrawerMenu* menu = m_currentItem.get()) {
        menu->setHeaderTitle(InspectorLayout::typedText(m_oTitle));
        menu->refresh();
    }
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}

void DrawerMenuInspector::clickColorWell(int index)
{
    if (index < 0 || index >= m_wells.size())
        return;
    const DrawerMenu* menu = m_currentItem.get();
    MenuInspectorControls::openPopover(m_colorButtons[index], menu ? m_wells[index].get(*menu) : QColor(), this,
                                       [this, index](const QColor& color) { colorChanged(index, color); });
}

void DrawerMenuInspector::colorChanged(int index, const QColor& color)
{
    if (index < 0 || index >= m_wells.size())
        return;
    m_colorButtons[index]->setColor(color);
    if (DrawerMenu* menu = m_currentItem.get()) {
        m_wells[index].set(*menu, color);
        menu->refresh();
    }
    MenuInspectorControls::refreshPreview();
}

void DrawerMenuInspector::resetDefaultColor()
{
    if (DrawerMenu* menu = m_currentItem.get()) {
        for (qsizetype i = 0; i < m_wells.size(); ++i) {
            if (!m_wells[i].defaultColor)
                continue;
            const QColor color = m_wells[i].defaultColor(*menu);
            m_colorButtons[i]->setColor(color);
            m_wells[i].set(*menu, color);
        }
        menu->refresh();
    }
    MenuInspectorControls::refreshPreview();
}

QString DrawerMenuInspector::imageName(WidgetDropZoneImage* well) const
{
    const DrawerMenu* menu = m_currentItem.get();
    if (!menu)
        return {};
    if (well == m_oHeaderImage)
        return menu->headerImageName();
    if (well == m_oFooterImage)
        return menu->footerImageName();
    return {};
}

void DrawerMenuInspector::setImageName(WidgetDropZoneImage* well, const QString& name)
{
    DrawerMenu* menu = m_currentItem.get();
    if (!menu)
        return;
    if (well == m_oHeaderImage)
        menu->setHeaderImageName(name);
    else if (well == m_oFooterImage)
        menu->setFooterImageName(name);
    else
        return;
    menu->refresh();
}

Image DrawerMenuInspector::imageWidgetDropZoneImage(WidgetDropZoneImage* well)
{
    return ProjectImageCopy::projectImage(imageName(well));
}

void DrawerMenuInspector::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    // Copied before the well is told apart: the picture reaches the project
    // even when there is no drawer to show it.
    const QString name = ProjectImageCopy::takeIntoWell(well, imagePath);
    if (!name.isEmpty())
        setImageName(well, name);
}

void DrawerMenuInspector::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    ProjectImageCopy::clearWell(well);
    setImageName(well, QString());
}
