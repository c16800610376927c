#include "Design/MenuTabBarController.h"

#include "App/OneCustomTheme.h"
#include "Design/MenuInspectorControls.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Menus/iOSTabBar.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The bar types of the tab bar, in the pop-up's order; each item's tag is the type.
constexpr std::pair<qint32, const char*> kBarTypes[] = {
    {0, "MENU_TAB_BAR_TYPE_0"}, {1, "MENU_TAB_BAR_TYPE_1"}, {2, "MENU_TAB_BAR_TYPE_2"},
    {3, "MENU_TAB_BAR_TYPE_3"}, {4, "MENU_TAB_BAR_TYPE_4"},
};

}

MenuTabBarController::MenuTabBarController()
{
    // The layout "MenuTabBar": the type pop-up, the place of the type's pane,
    // then the button that restores the theme's bar.
    m_oView = InspectorLayout::body(206);
    m_oView->setObjectName(QStringLiteral("MenuTabBar"));
    InspectorLayout::label(Localized(QStringLiteral("MENU_TAB_BAR_TYPE")), QRect(16, 14, 80, 20), m_oView);
    m_oBarType = InspectorLayout::popup(QRect(100, 10, 144, 26), m_oView, QStringLiteral("BarType"));
    for (const auto& [tag, title] : kBarTypes)
        m_oBarType->addItem(Localized(QLatin1String(title)), qint64(tag));

    m_oBarOptionsView = new View(QRectF(0, 46, 260, 112));
    m_oBarOptionsView->setObjectName(QStringLiteral("BarOptions"));
    m_oBarOptionsView->setAutoresizingMask(View::WidthSizable);
    m_oView->addSubview(m_oBarOptionsView);

    m_oBarColorView = new View(QRectF(0, 0, 260, 112));
    m_oBarColorView->setObjectName(QStringLiteral("BarColorPane"));
    m_oBarColorView->setAutoresizingMask(View::WidthSizable);
    m_oBackgroundColorButton = MenuInspectorControls::colorRow(Localized(QStringLiteral("MENU_TAB_BAR_COLOR")), 4,
                                                               m_oBarColorView, QStringLiteral("BarColorWell"));
    m_oTextIconColorButton = MenuInspectorControls::colorRow(Localized(QStringLiteral("MENU_TAB_BAR_TEXT_COLOR")), 40,
                                                             m_oBarColorView, QStringLiteral("TextIconColorWell"));
    m_oSelectedColorButton = MenuInspectorControls::colorRow(Localized(QStringLiteral("MENU_TAB_BAR_SELECTED_COLOR")),
                                                             76, m_oBarColorView, QStringLiteral("SelectedColorWell"));

    m_oBarImageView = new View(QRectF(0, 0, 260, 112));
    m_oBarImageView->setObjectName(QStringLiteral("BarImagePane"));
    m_oBarImageView->setAutoresizingMask(View::WidthSizable);
    // The bar is 320 by 49 points: the well keeps about its proportions.
    m_oRegularImage = MenuInspectorControls::pictureWell(Localized(QStringLiteral("MENU_TAB_BAR_IMAGE")),
                                                         QRect(16, 28, 228, 46), m_oBarImageView,
                                                         QStringLiteral("BarImageWell"), this);
    InspectorLayout::info(Localized(QStringLiteral("MENU_TAB_BAR_IMAGE_INFO")), QRect(16, 80, 228, 28), m_oBarImageView);
    for (View* pane : {m_oBarColorView, m_oBarImageView}) {
        m_oBarOptionsView->addSubview(pane);
        pane->hide();
    }

    m_restoreDefaults = MenuInspectorControls::button(Localized(QStringLiteral("MENU_TAB_BAR_RESTORE")),
                                                      QRect(16, 166, 228, 28), m_oView, QStringLiteral("RestoreDefaults"));

    QObject::connect(m_oBarType, &QComboBox::activated, this, [this] { changeBarType(); });
    QObject::connect(m_oBackgroundColorButton, &QPushButton::clicked, this, [this] { changeColor(); });
    QObject::connect(m_oTextIconColorButton, &QPushButton::clicked, this, [this] { changeTextColor(); });
    QObject::connect(m_oSelectedColorButton, &QPushButton::clicked, this, [this] { changeSelectedColor(); });
    QObject::connect(m_restoreDefaults, &QPushButton::clicked, this, [this] { restoreDefaults(); });
}

MenuTabBarController::~MenuTabBarController()
{
    if (m_oView)
        MenuInspectorControls::releaseWell(m_oRegularImage);
    delete m_oView;
}

QWidget* MenuTabBarController::view() const
{
    return m_oView;
}

void MenuTabBarController::setItem(iOSView* item)
{
    m_currentItem = dynamic_cast<iOSTabBar*>(item);
    const iOSTabBar* bar = m_currentItem.get();
    // Without a bar the pop-up shows the first type, whose pane is the colours.
    const qint32 type = bar ? bar->barStyle() : 0;
    InspectorLayout::selectTag(m_oBarType, type);
    showColors();
    m_oRegularImage->refresh();
    setBarOption(type);
}

void MenuTabBarController::showColors()
{
    const iOSTabBar* bar = m_currentItem.get();
    m_oBackgroundColorButton->setColor(bar ? bar->barTintColor() : QColor());
    m_oTextIconColorButton->setColor(bar ? bar->textTintColor() : QColor());
    m_oSelectedColorButton->setColor(bar ? bar->selectedTintColor() : QColor());
}

void MenuTabBarController::setBarOption(qint32 type)
{
    if (m_barOption)
        m_barOption->hide();
    m_barOption = nullptr;
    if (type == 0 || type == 2 || type == 4)
        m_barOption = m_oBarColorView;
    else if (type == 1)
        m_barOption = m_oBarImageView;
    if (m_barOption)
        m_barOption->show();
}

void MenuTabBarController::changeBarType()
{
    const qint32 type = qint32(m_oBarType->currentData().toLongLong());
    setBarOption(type);
    if (iOSTabBar* bar = m_currentItem.get()) {
        bar->setBarStyle(type);
        bar->refresh();
    }
}

void MenuTabBarController::restoreDefaults()
{
    iOSTabBar* bar = m_currentItem.get();
    if (!bar)
        return;
    // The background picture is no part of the theme's bar: it stays.
    bar->setBarStyle(OneCustomTheme::defaultTabBarType());
    bar->setBarTintColor(OneCustomTheme::defaultTabBarColor());
    bar->setTextTintColor(OneCustomTheme::defaultTabBarTextColor());
    bar->setSelectedTintColor(OneCustomTheme::defaultTabBarSelectedColor());
    InspectorLayout::selectTag(m_oBarType, bar->barStyle());
    showColors();
    setBarOption(bar->barStyle());
    bar->refresh();
}

void MenuTabBarController::changeColor()
{
    const iOSTabBar* bar = m_currentItem.get();
    MenuInspectorControls::openPopover(m_oBackgroundColorButton, bar ? bar->barTintColor() : QColor(), this,
                                       [this](const QColor& color) { colorChanged(color); });
}

void MenuTabBarController::changeTextColor()
{
    const iOSTabBar* bar = m_currentItem.get();
    MenuInspectorControls::openPopover(m_oTextIconColorButton, bar ? bar->textTintColor() : QColor(), this,
                                       [this](const QColor& color) { textColorChanged(color); });
}

void MenuTabBarController::changeSelectedColor()
{
    const iOSTabBar* bar = m_currentItem.get();
    MenuInspectorControls::openPopover(m_oSelectedColorButton, bar ? bar->selectedTintColor() : QColor(), this,
                                       [this](const QColor& color) { selectedColorChanged(color); });
}

// Tab-bar colours redraw the bar alone: the bar is the whole page.
void MenuTabBarController::colorChanged(const QColor& color)
{
    m_oBackgroundColorButton->setColor(color);
    if (iOSTabBar* bar = m_currentItem.get()) {
        bar->setBarTintColor(color);
        bar->refresh();
    }
}

void MenuTabBarController::textColorChanged(const QColor& color)
{
    m_oTextIconColorButton->setColor(color);
    if (iOSTabBar* bar = m_currentItem.get()) {
        bar->setTextTintColor(color);
        bar->refresh();
    }
}

void MenuTabBarController::selectedColorChanged(const QColor& color)
{
    m_oSelectedColorButton->setColor(color);
    if (iOSTabBar* bar = m_currentItem.get()) {
        bar->setSelectedTintColor(color);
        bar->refresh();
    }
}

Image MenuTabBarController::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    const iOSTabBar* bar = m_currentItem.get();
    return bar ? ProjectImageCopy::projectImage(bar->backgroundImageName()) : Image();
}

void MenuTabBarController::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    // The picture is taken into the project even without a bar to show it.
    const QString name = ProjectImageCopy::takeIntoWell(well, imagePath);
    iOSTabBar* bar = m_currentItem.get();
    if (name.isEmpty() || !bar)
        return;
    bar->setBackgroundImageName(name);
    bar->refresh();
}

void MenuTabBarController::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    ProjectImageCopy::clearWell(well);
    if (iOSTabBar* bar = m_currentItem.get()) {
        bar->setBackgroundImageName(QString());
        bar->refresh();
    }
}
