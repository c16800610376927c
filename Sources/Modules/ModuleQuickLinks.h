#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericQuickLinks;

// A page of shortcuts to outside services: a list with one row per active
// link. The eight default links come back, active, at the end of the list
// whenever the saved list lacks one (matched by title). The links are
// stored and drawn, never opened.
class ModuleQuickLinks : public OneModule {
public:
    ModuleQuickLinks();
    ~ModuleQuickLinks() override;

    QString identifier() const override { return QStringLiteral("ModuleQuickLinks"); }
    QString defaultPage() const override { return QStringLiteral("PageQuickLinks"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Connects the page's list to the active links again and reloads it.
    void restartDataManager() override;
    void applyTheme(const QVariantMap& theme) override;

    // Every link, active or not, in display order.
    qint64 numberOfQuickLinks() const { return m_quickLinks.size(); }
    QVariantMap quickLinkAtIndex(qint32 index) const;
    QVariantList& quickLinks() { return m_quickLinks; }
    void insertObject(const QVariantMap& link, qint32 index);
    void removeObjectAtIndex(qint32 index);

    // The active links only: the list's rows.
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;

    // The eight default links, all active.
    static QVariantList defaultQuickLinks();

    MyGenericQuickLinks* genericQuickLinks() const { return m_genericQuickLinks.get(); }
    const std::shared_ptr<MyGenericQuickLinks>& genericQuickLinksShared() const { return m_genericQuickLinks; }

private:
    QVariantList m_quickLinks;
    std::shared_ptr<MyGenericQuickLinks> m_genericQuickLinks;
    std::optional<QVariantMap> m_readPageSettings;
    QVariantMap m_carried;
};
