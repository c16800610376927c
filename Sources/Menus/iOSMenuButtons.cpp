#include "Menus/iOSMenuButtons.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSCustomViewView.h"
#include "Extensions/StringExtensions.h"
#include "Menus/MenuKeys.h"
#include "Menus/iOSMenuButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
namespace menubuttons {

const QString kTitle = QStringLiteral("Title");
const QString kBGColor = QStringLiteral("BGColor");
const QString kButtonColor = QStringLiteral("ButtonColor");
const QString kTextColor = QStringLiteral("TextColor");
const QString kButtonImageName = QStringLiteral("ButtonImageName");

// A point value to a 32-bit integer, toward zero; out-of-range values stop
// at the ends of the range rather than wrapping.
qint32 truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    return qint32(std::clamp(std::trunc(value), low, high));
}

} // namespace menubuttons
} // namespace

const iOSMenuButtons::IntegerKey iOSMenuButtons::integerKeys[11] = {
    {"ButtonsType", &iOSMenuButtons::m_buttonsType, 0},
    {"VerticalAlignment", &iOSMenuButtons::m_verticalAlignment, 0},
    {"EnableButtonColor", &iOSMenuButtons::m_enableButtonColor, 0},
    // A menu no one has set up yet labels its buttons: icons alone do not say which module each opens.
    {"EnableButtonText", &iOSMenuButtons::m_enableButtonText, 1},
    {"EnableCustomizeButton", &iOSMenuButtons::m_enableCustomizeButtons, 0},
    {"MenuMarginTopBottom", &iOSMenuButtons::m_menuMarginTopBottom, 0},
    {"MenuMarginLeftRight", &iOSMenuButtons::m_menuMarginLeftRight, 0},
    {"MenuPaging", &iOSMenuButtons::m_menuPaging, 0},
    {"ButtonRows", &iOSMenuButtons::m_buttonRows, 2},
    {"ButtonColumns", &iOSMenuButtons::m_buttonColumns, 3},
    {"ButtonMargin", &iOSMenuButtons::m_buttonMargin, 3},
};

iOSMenuButtons::iOSMenuButtons() = default;

iOSMenuButtons::~iOSMenuButtons()
{
    // The buttons' views leave the menu's view before it goes.
    m_buttons.clear();
}

QRectF iOSMenuButtons::defaultFrameWithLocation(const QPointF&)
{
    return QRectF(0, 0, 320, 320);
}

iOSCustomViewView* iOSMenuButtons::menuView() const
{
    return qobject_cast<iOSCustomViewView*>(view());
}

void iOSMenuButtons::readKeys(const QVariantMap& d, bool withDefaults)
{
    m_bgColor = MenuKeys::color(d, menubuttons::kBGColor);
    m_buttonColor = MenuKeys::color(d, menubuttons::kButtonColor);
    m_textColor = MenuKeys::color(d, menubuttons::kTextColor);
    m_buttonImageName = WidgetKeys::stringValue(d, menubuttons::kButtonImageName);
    for (const IntegerKey& key : integerKeys)
        this->*key.field = WidgetKeys::intValue(d, QLatin1String(key.key), withDefaults ? key.settingsDefault : 0);
}

void iOSMenuButtons::initWithDictionary(const QVariantMap& d)
{
    // The plain initialiser: of the base keys only the identifier is read.
    init();
    if (d.contains(QStringLiteral("Identifier")))
        setIdentifier(WidgetKeys::stringValue(d, QStringLiteral("Identifier")));
    setType(QStringLiteral("MenuButtons"));
    auto* view = new iOSCustomViewView(WidgetKeys::frame(d));
    view->setTransparent(true);
    view->setAutoresizingMask(MenuKeys::pageMask);
    setView(view);
    removeButtons();
    readKeys(d, false);
}

void iOSMenuButtons::writeIntegers(QVariantMap& d) const
{
    for (const IntegerKey& key : integerKeys)
        d.insert(QLatin1String(key.key), WidgetKeys::integer(this->*key.field));
}

void iOSMenuButtons::writeOptional(QVariantMap& d, bool withTitle) const
{
    if (withTitle && !m_title.isNull())
        d.insert(menubuttons::kTitle, m_title);
    MenuKeys::insertColor(d, menubuttons::kBGColor, m_bgColor);
    MenuKeys::insertColor(d, menubuttons::kButtonColor, m_buttonColor);
    MenuKeys::insertColor(d, menubuttons::kTextColor, m_textColor);
    if (!m_buttonImageName.isNull())
        d.insert(menubuttons::kButtonImageName, m_buttonImageName);
}

QVariantMap iOSMenuButtons::dictionary() const
{
    QVariantMap d{{QStringLiteral("Type"), type()}};
    if (!identifier().isNull())
        d.insert(QStringLiteral("Identifier"), identifier());
    if (!UUID().isNull())
        d.insert(QStringLiteral("UUID"), UUID());
    WidgetKeys::writeFrame(d, originalFrame());
    d.insert(QStringLiteral("AutoresizingMask"), WidgetKeys::integer(autoresizingMask()));
    writeIntegers(d);
    writeOptional(d, true);
    return d;
}

QVariantMap iOSMenuButtons::settings() const
{
    QVariantMap s;
    writeIntegers(s);
    writeOptional(s, true);
    return s;
}

void iOSMenuButtons::setSettings(const QVariantMap& s)
{
    m_title = WidgetKeys::stringValue(s, menubuttons::kTitle);
    readKeys(s, true);
    refresh();
}

void iOSMenuButtons::removeButtons()
{
    for (const auto& button : m_buttons)
        if (View* buttonView = button->view())
            buttonView->removeFromSuperview();
    m_buttons.clear();
}

std::unique_ptr<iOSMenuButton> iOSMenuButtons::makeButton(OneModule& module) const
{
    // The UUID's large icon when the project has it, else the kind's name,
    // kept even without a picture so the picture shows once it is added.
    QString iconName;
    Image icon;
    if (!module.UUID().isEmpty()) {
        iconName = StringExtensions::hugeImageNameWithName(module.UUID());
        icon = CanvasProject::imageWithName(iconName);
    }
    if (icon.isNull()) {
        iconName = StringExtensions::hugeImageNameWithName(module.identifier());
        icon = CanvasProject::imageWithName(iconName);
    }
    module.setIconImage(icon);

    QVariantMap d{{QStringLiteral("IconeName"), iconName}};
    if (!module.title().isNull() && m_enableButtonText == 1)
        d.insert(menubuttons::kTitle, module.title());
    auto button = std::make_unique<iOSMenuButton>();
    button->initWithDictionary(d);
    button->setAutoresizingMask(View::MinYMargin);
    button->setImageName(m_buttonImageName);
    button->setEnableButtonColor(m_enableButtonColor);
    if (m_enableCustomizeButtons == 1) {
        button->setButtonColor(module.colorButton());
        if (!module.buttonIconName().isEmpty())
            button->setIconeName(module.buttonIconName());
        if (!module.buttonBackgroundName().isEmpty())
            button->setImageName(module.buttonBackgroundName());
    } else {
        button->setButtonColor(m_enableButtonColor == 1 ? m_buttonColor : QColor());
    }
    button->setTextColor(m_textColor);
    return button;
}

void iOSMenuButtons::refresh()
{
    iOSCustomViewView* view = menuView();
    const QRectF bounds = view ? view->bounds() : QRectF();
    removeButtons();

    // A page item without "ButtonColumns", or a typed 0, would divide by
    // zero: the layout takes it as one column and the field keeps its value.
    const qint32 columns = std::max<qint32>(m_buttonColumns, 1);
    qint32 active = 0;
    for (qsizetype i = 2; i < m_modules.size(); ++i)
        if (const OneModule* module = m_modules.at(i).get(); module && module->active())
            ++active;

    const qint32 width = menubuttons::truncated(bounds.width() - 2.0 * m_menuMarginLeftRight);
    const qint32 cell = width / columns + 1;
    const qint32 inset = qint32((qint64(width) - qint64(columns) * cell) / 2);
    // Rows are counted over the buttons that will be made: counting the
    // splash screen, the navigation module and inactive modules would cut a
    // grid of 4 columns and 5 buttons to its first row.
    const qint32 rows = std::min<qint64>(m_buttonRows, (qint64(active) + columns - 1) / columns);
    const qint32 top = m_verticalAlignment == 0 ? m_buttonMargin + m_menuMarginTopBottom
                                                : menubuttons::truncated(bounds.height() - double(cell) * rows)
                                                      - m_menuMarginTopBottom;
    const qint32 side = cell - 2 * inset - 2 * m_buttonMargin;

    qint32 column = 0;
    qint32 row = 0;
    for (qsizetype i = 2; i < m_modules.size(); ++i) {
        OneModule* module = m_modules.at(i).get();
        if (!module || !module->active())
            continue;
        std::unique_ptr<iOSMenuButton> button = makeButton(*module);
        const qint32 x = m_menuMarginLeftRight + inset + column * cell + m_buttonMargin;
        button->setFrame(QRectF(x, top + row * cell, side, side));
        button->refresh();
        if (view)
            view->addSubview(button->view());
        m_buttons.push_back(std::move(button));
        // The pass only ends at a row's end: a part-filled last row stays.
        if (++column == columns) {
            column = 0;
            if (++row >= rows)
                break;
        }
    }
    if (view)
        view->setNeedsDisplay();
}
