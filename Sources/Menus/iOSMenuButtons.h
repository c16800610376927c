#pragma once

#include "App/OneModule.h"
#include "Canvas/iOSView.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

class iOSCustomViewView;
class iOSMenuButton;

// The buttons menu: a grid of square buttons, one per active content module
// (positions 2 on of the module list; the splash screen and the navigation
// module get none), in columns and rows with margins, hanging from the top or
// standing on the bottom of its transparent view. It draws nothing itself.
//
// Its settings (kept by the navigation module under "ButtonsSettings" inside
// "MenuButtonsSettings"): "Title", "BGColor", "ButtonsType",
// "VerticalAlignment", "EnableButtonColor", "EnableButtonText",
// "EnableCustomizeButton", "MenuMarginTopBottom", "MenuMarginLeftRight",
// "MenuPaging", "ButtonRows", "ButtonColumns", "ButtonMargin", "ButtonColor",
// "TextColor", "ButtonImageName". Integer keys read numbers or texts; a
// flag is on only when it is 1. Title, background colour, buttons type and
// paging are kept for the app and not drawn here.
//
// Setters store only; callers refresh.
class iOSMenuButtons : public iOSView {
public:
    iOSMenuButtons();
    ~iOSMenuButtons() override;

    static QRectF defaultFrameWithLocation(const QPointF& location);

    // "Identifier" alone of the base keys, the frame, then the settings keys
    // with 0 for every absent integer (columns included). No refresh.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // The settings keys with their defaults (2 rows, 3 columns, button margin
    // 3, black colours), then refresh().
    void setSettings(const QVariantMap& settings) override;
    // Builds the grid anew from the modules and the fields.
    void refresh() override;

    const std::vector<std::unique_ptr<iOSMenuButton>>& buttons() const { return m_buttons; }
    iOSCustomViewView* menuView() const;

    OneModuleList modules() const { return m_modules; }
    void setModules(const OneModuleList& modules) { m_modules = modules; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 buttonsType() const { return m_buttonsType; }
    void setButtonsType(qint32 type) { m_buttonsType = type; }
    qint32 enableCustomizeButtons() const { return m_enableCustomizeButtons; }
    void setEnableCustomizeButtons(qint32 flag) { m_enableCustomizeButtons = flag; }
    qint32 verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(qint32 alignment) { m_verticalAlignment = alignment; }
    qint32 menuMarginTopBottom() const { return m_menuMarginTopBottom; }
    void setMenuMarginTopBottom(qint32 margin) { m_menuMarginTopBottom = margin; }
    qint32 menuMarginLeftRight() const { return m_menuMarginLeftRight; }
    void setMenuMarginLeftRight(qint32 margin) { m_menuMarginLeftRight = margin; }
    qint32 menuPaging() const { return m_menuPaging; }
    void setMenuPaging(qint32 paging) { m_menuPaging = paging; }
    qint32 buttonRows() const { return m_buttonRows; }
    void setButtonRows(qint32 rows) { m_buttonRows = rows; }
    // Kept as given; the layout takes a count below 1 as one column.
    qint32 buttonColumns() const { return m_buttonColumns; }
    void setButtonColumns(qint32 columns) { m_buttonColumns = columns; }
    qint32 buttonMargin() const { return m_buttonMargin; }
    void setButtonMargin(qint32 margin) { m_buttonMargin = margin; }
    qint32 enableButtonColor() const { return m_enableButtonColor; }
    void setEnableButtonColor(qint32 flag) { m_enableButtonColor = flag; }
    qint32 enableButtonText() const { return m_enableButtonText; }
    void setEnableButtonText(qint32 flag) { m_enableButtonText = flag; }
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor& color) { m_buttonColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QString buttonImageName() const { return m_buttonImageName; }
    void setButtonImageName(const QString& name) { m_buttonImageName = name; }

private:
    struct IntegerKey {
        const char* key;
        qint32 iOSMenuButtons::*field;
        qint32 settingsDefault;
    };
    static const IntegerKey integerKeys[11];

    void readKeys(const QVariantMap& d, bool withDefaults);
    void writeIntegers(QVariantMap& d) const;
    void writeOptional(QVariantMap& d, bool withTitle) const;
    std::unique_ptr<iOSMenuButton> makeButton(OneModule& module) const;
    void removeButtons();

    std::vector<std::unique_ptr<iOSMenuButton>> m_buttons;
    OneModuleList m_modules;
    QString m_title;
    QColor m_bgColor;
    qint32 m_buttonsType = 0;
    qint32 m_enableCustomizeButtons = 0;
    qint32 m_verticalAlignment = 0;
    qint32 m_menuMarginTopBottom = 0;
    qint32 m_menuMarginLeftRight = 0;
    qint32 m_menuPaging = 0;
    qint32 m_buttonRows = 0;
    qint32 m_buttonColumns = 0;
    qint32 m_buttonMargin = 0;
    qint32 m_enableButtonColor = 0;
    qint32 m_enableButtonText = 0;
    QColor m_buttonColor;
    QColor m_textColor;
    QString m_buttonImageName;
};
