#pragma once

#include "App/OneModule.h"

#include <QObject>
#include <QPointer>

class ModulePrestashop;
class QLineEdit;
class View;

// The address and web-service key of a Prestashop shop, stored as typed
// (nothing trimmed or checked) at each Return and when a field is left after
// an edit. Nothing redraws: the preview never contacts the shop. A module
// without a value leaves the field's text as it was. The key is a secret:
// its field is masked and nothing here logs it.
class InspectorPrestashopController : public QObject {
public:
    InspectorPrestashopController();
    ~InspectorPrestashopController() override;

    // The instance made last that is still alive; made when there is none.
    static InspectorPrestashopController* sharedController();

    QWidget* view() const;
    QLineEdit* storeURLField() const { return m_oStoreURL; }
    QLineEdit* secretKeyField() const { return m_oSecretKey; }

    // A module of another kind is shown as no module: nothing to edit.
    ModulePrestashop* module() const;
    void setModule(OneModule* module) { m_module = module; }
    void setPrestashop(OneModule* module);

    void changeStoreURL();
    void changeSecretKey();

private:
    QPointer<View> m_oView;
    QLineEdit* m_oStoreURL = nullptr;
    QLineEdit* m_oSecretKey = nullptr;
    QPointer<OneModule> m_module;
};
