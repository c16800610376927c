#pragma once

#include "Modules/MyGenericView.h"

#include <QPointer>
#include <memory>

class OneModule;

// The base of the preview screens whose page's control (a list, a photo
// viewer) holds the screen as its source weakly: such a screen is always
// owned by a shared_ptr. It points back to its module without owning it,
// and its settings are its page's own.
class ModuleScreen : public MyGenericView, public std::enable_shared_from_this<ModuleScreen> {
public:
    QVariantMap settings() const override { return pageSettings(); }
    void setSettings(const QVariantMap& settings) override { setPageSettings(settings); }

    // The module's cache folder, where its pictures and its manager's file go.
    QString cachePath() const;

protected:
    ModuleScreen() = default;
    // Keeps the module and makes the page of that identifier.
    void initWithPage(OneModule* module, const QString& pageIdentifier);
    OneModule* screenModule() const { return m_module; }

private:
    QPointer<OneModule> m_module;
};
