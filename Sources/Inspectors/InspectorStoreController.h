#pragma once

#include "App/OneModule.h"

#include <QObject>
#include <QPointer>

class ModuleStore;
class QComboBox;
class View;

// The shop's currency and default delivery mode. Both only go into the
// module's settings: the product pages show the currency the next time they
// draw, and the preview does not use the delivery mode, so nothing redraws.
//
// The delivery pop-up stores the index of its item, so its items keep this
// order for good: 0 delivery and take-away, 1 delivery only, 2 take-away only.
class InspectorStoreController : public QObject {
public:
    InspectorStoreController();
    ~InspectorStoreController() override;

    // The instance made last that is still alive; made when there is none.
    static InspectorStoreController* sharedController();

    QWidget* view() const;
    QComboBox* popUpCurrency() const { return m_oPopUpCurrency; }
    QComboBox* popUpDelivery() const { return m_oPopUpDelivery; }

    // A module of another kind is shown as no module: nothing to edit.
    ModuleStore* module() const;
    void setModule(OneModule* module) { m_module = module; }
    void setStore(OneModule* module);
    // Shows the module's currency ("USD" when it has chosen none) and delivery mode.
    void refreshUI();

    void changeCurrency();
    void changeDelivery();

private:
    QPointer<View> m_oView;
    QComboBox* m_oPopUpCurrency = nullptr;
    QComboBox* m_oPopUpDelivery = nullptr;
    QPointer<OneModule> m_module;
};
