#pragma once

#include "Inspectors/ControlPointer.h"

#include <QObject>
#include <QPointer>

class OneModule;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class View;
class iOSMenuButtons;
class iOSSimpleView;
class iOSView;

// The layout of the buttons menu, given the root of the page
// "PageMenuButtons": the menu's title (which is also the page's header title
// and the menu module's), the grid's rows and columns, its vertical
// alignment, its three margins (a slider and a field each, showing the same
// number) and its paging. Every control writes straight into the page's
// buttons menu and rebuilds the grid, but paging, which only the built app
// uses.
//
// Numbers are read as whole numbers from the start of the text ("42abc" is
// 42, "abc" 0). Rows are kept within 1 … 4 and columns at 1 or more, since
// the grid divides its width by them; the field then shows the number kept.
// A typed margin reaches the menu whatever the slider's range.
class MenuButtonsLayoutController : public QObject {
public:
    static constexpr int maximumRows = 4;

    MenuButtonsLayoutController();
    ~MenuButtonsLayoutController() override;

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuButtonsLayoutController* sharedController();

    QWidget* view() const;
    QLineEdit* titleField() const { return m_oTitle; }
    QComboBox* verticalAlignPopup() const { return m_oButtonsVerticalAlign; }
    QLineEdit* rowsField() const { return m_oTextRows; }
    QLineEdit* columnsField() const { return m_oTextColumns; }
    // Under the grid's size while modules are left out of it.
    QLabel* leftOutNote() const { return m_oLeftOut; }
    QSlider* menuMarginTopSlider() const { return m_oMenuMarginTop; }
    QLineEdit* menuMarginTopField() const { return m_oTextMenuMarginTop; }
    QSlider* menuMarginLeftSlider() const { return m_oMenuMarginLeft; }
    QLineEdit* menuMarginLeftField() const { return m_oTextMenuMarginLeft; }
    QSlider* buttonMarginSlider() const { return m_oButtonMargin; }
    QLineEdit* buttonMarginField() const { return m_oTextMargin; }
    // Its buttons' ids are the paging values.
    QButtonGroup* menuPaging() const { return m_oMenuPaging; }

    // The page's root; its child "MenuButtons" is the menu edited.
    void setItem(iOSView* item);
    iOSSimpleView* currentItem() const { return m_currentItem.get(); }
    iOSMenuButtons* menuButtons() const { return m_menuButtons.get(); }
    // The menu module, renamed with the menu; not owned.
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

    void changeTitle();
    void changeVerticalAlign();
    void changeButtonsRows();
    void changeButtonsColumns();
    void changeMenuMarginTop();
    void changeTextMenuMarginTop();
    void changeMenuMarginLeft();
    void changeTextMenuMarginLeft();
    void changeButtonMargin();
    void changeTextButtonMargin();
    void changeMenuPaging();

private:
    // Sets the menu's number and rebuilds the grid, when there is a menu.
    void apply(void (iOSMenuButtons::*set)(qint32), qint32 value);
    // Says how many active modules the rows and columns leave out.
    void showLeftOut();

    QPointer<View> m_oView;
    QLineEdit* m_oTitle = nullptr;
    QComboBox* m_oButtonsVerticalAlign = nullptr;
    QLineEdit* m_oTextRows = nullptr;
    QLineEdit* m_oTextColumns = nullptr;
    QLabel* m_oLeftOut = nullptr;
    QSlider* m_oMenuMarginTop = nullptr;
    QLineEdit* m_oTextMenuMarginTop = nullptr;
    QSlider* m_oMenuMarginLeft = nullptr;
    QLineEdit* m_oTextMenuMarginLeft = nullptr;
    QSlider* m_oButtonMargin = nullptr;
    QLineEdit* m_oTextMargin = nullptr;
    QButtonGroup* m_oMenuPaging = nullptr;
    ControlPointer<iOSSimpleView> m_currentItem;
    ControlPointer<iOSMenuButtons> m_menuButtons;
    OneModule* m_module = nullptr;
};
