#pragma once

#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

class ModuleQuickLinks;

// The quick-links page: its header and background, its header picture and
// the list ("ListNews") whose rows are the module's active links. The
// module holds the screen in a shared pointer, as the list holds its source
// weakly.
class MyGenericQuickLinks : public MyGenericView, public iOSListGenericDataSource {
public:
    // Makes the page and serves its list.
    void initWithModule(ModuleQuickLinks* module);

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Connects the list to this screen and reloads it.
    void startDataManager() override;
    // The base's, then the page, its header picture and its list.
    void refresh() override;

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    ModuleQuickLinks* module() const { return m_module; }

private:
    void connectList(const QString& identifier);

    ModuleQuickLinks* m_module = nullptr;
};
