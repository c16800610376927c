#pragma once

#include "Inspectors/ControlPointer.h"

#include <QObject>
#include <QPointer>

class OneModule;
class QLineEdit;
class View;
class iOSMenuList;
class iOSSimpleView;
class iOSView;

// The layout of the list menu, given the root of the page "PageMenuList":
// the menu's title (also the page's header title; the menu module keeps its
// own) and how many rows the list shows, 1 to 6. A number is read from the
// start of the field's text, and the field then shows the number kept.
class MenuListLayoutController : public QObject {
public:
    static constexpr int maximumRows = 6;

    MenuListLayoutController();
    ~MenuListLayoutController() override;

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuListLayoutController* sharedController();

    QWidget* view() const;
    QLineEdit* titleField() const { return m_oTitle; }
    QLineEdit* numberOfRowsField() const { return m_oNumberOfRows; }

    // The page's root; its child "MenuList" is the menu edited.
    void setItem(iOSView* item);
    iOSSimpleView* menuView() const { return m_menuView.get(); }
    iOSMenuList* menuList() const { return m_menuList.get(); }
    // The menu module; kept, not read.
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

    void changeTitle();
    void changeNumberOfRows();

private:
    QPointer<View> m_oView;
    QLineEdit* m_oTitle = nullptr;
    QLineEdit* m_oNumberOfRows = nullptr;
    ControlPointer<iOSSimpleView> m_menuView;
    ControlPointer<iOSMenuList> m_menuList;
    OneModule* m_module = nullptr;
};
