#pragma once

#include "App/OneModule.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class View;

// What the two catalog source inspectors share: a pop-up of the local
// catalog database's tables by name, in the database's order, showing the
// table the module names. Choosing one gives the module that name and
// restarts it, nothing more: the module looks its table up again itself.
// Names are only compared with the tables' names, never used as paths.
class CatalogTableInspector : public QObject {
public:
    ~CatalogTableInspector() override;

    QWidget* view() const;
    QComboBox* popupSource() const { return m_oPopupSource; }
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

    // The database's tables, afresh.
    void fillCatalogList();
    // Selects the item of the module's table; none when the module names no
    // table of the database (the module keeps its name).
    void selectModuleTable();
    void changeSource();
    // Bound to no control: the catalogs are edited in the workspace's own tab.
    void openCatalog() {}

protected:
    // The body named after the layout, with a caption over the pop-up.
    CatalogTableInspector(const QString& layoutName, const char* captionKey);

private:
    QPointer<View> m_oView;
    QComboBox* m_oPopupSource = nullptr;
    QPointer<OneModule> m_module;
};
