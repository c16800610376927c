#include "Publish/PublishManager.h"

#include "Design/WorkspaceLink.h"
#include "Platform/ProjectGeneration.h"
#include "WebServices/RestEnvelope.h"

PublishManager& PublishManager::sharedManager()
{
    static PublishManager manager;
    return manager;
}

std::optional<QVariantMap> PublishManager::appWithID(int id) const
{
    for (const QVariant& app : m_appsOnServer) {
        const QVariantMap record = app.toMap();
        if (RestEnvelope::intValue(record.value("id_app")) == id)
            return record;
    }
    return std::nullopt;
}

void PublishManager::takeProject()
{
    m_projectGeneration = ProjectGeneration::current();
}

OneProject* PublishManager::oneProject() const
{
    if (!ProjectGeneration::isCurrent(m_projectGeneration))
        return nullptr;
    if (m_project)
        return m_project();
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->oneProject() : nullptr;
}

void PublishManager::saveProject() const
{
    if (!ProjectGeneration::isCurrent(m_projectGeneration))
        return;
    if (m_save)
        return m_save();
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->save({});
}

void PublishManager::setProjectHost(std::function<OneProject*()> project, std::function<void()> save)
{
    m_project = std::move(project);
    m_save = std::move(save);
    takeProject();
}
