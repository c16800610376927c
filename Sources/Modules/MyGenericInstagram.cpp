/*
 * Drives an Instagram photo screen in two steps. startDataManager makes the manager once, passes
 * it the module's token and account, and asks for the user look-up. searchUserReceived then stores
 * the found id on the module and the manager, and asks for the feed. Thumbnails and their count
 * come from the manager, or nothing without one. When no account of that name exists, the ids and
 * photos are cleared before the failure is shown.
 */
#include "Modules/MyGenericInstagram.h"

#include "Feeds/InstagramManager.h"
#include "Feeds/ServiceRequest.h"
#include "Modules/ModuleInstagram.h"

std::shared_ptr<MyGenericInstagram> MyGenericInstagram::make(ModuleInstagram* module)
{
    std::shared_ptr<MyGenericInstagram> screen(new MyGenericInstagram);
    // A null module gives an empty page identifier.
    screen->initWithPage(module, module ? module->mainPageIdentifier() : QString());
    return screen;
}

// The manager goes first: its answers die with it.
MyGenericInstagram::~MyGenericInstagram() = default;

ModuleInstagram* MyGenericInstagram::module() const
{
    return static_cast<ModuleInstagram*>(photosModule());
}

void MyGenericInstagram::startDataManager()
{
    ModuleInstagram* owner = module();
    const QString account = owner ? owner->accountName() : QString();
    if (!m_instagramManager) {
        m_instagramManager = std::make_unique<InstagramManager>(account, cachePath());
        m_instagramManager->setDelegate(this);
    }
    // Token and account are set on every start, not only when the manager is made, so changed
    // settings reach a kept manager.
    m_instagramManager->setAccessToken(owner ? owner->accessToken() : QString());
    m_instagramManager->setAccountName(account);
    // The saved user id does not spare the look-up: the account may have been renamed.
    m_instagramManager->searchUser();
}

void MyGenericInstagram::dropDataManager()
{
    m_instagramManager.reset();
}

void MyGenericInstagram::searchUserReceived(InstagramManager*, const std::optional<QString>& userID)
{
    const QString id = userID.value_or(QString());
    ModuleInstagram* owner = module();
    // On a miss this stores an empty id on the module, so its settings no longer hold the earlier
    // account's id.
    if (owner)
        owner->setUserID(id);
    if (!userID) {
        // Another account's photos must not stand in: the page says so,
        // over an empty grid.
        if (m_instagramManager) {
            m_instagramManager->setUserID(QString());
            m_instagramManager->clearPhotos();
        }
        // Redrawn first, so the emptied grid is what the failure is drawn over.
        refresh();
        refreshWithFailure(ServiceRequest::accountNotFound(owner ? owner->accountName() : QString()));
        return;
    }
    if (m_instagramManager) {
        m_instagramManager->setUserID(id);
        // The feed is asked for only after the manager holds the new id.
        m_instagramManager->getUserFeed();
    }
}

qint32 MyGenericInstagram::numberOfImages()
{
    return m_instagramManager ? m_instagramManager->numberOfImages() : 0;
}

Image MyGenericInstagram::imageAtIndex(qint32 index)
{
    return m_instagramManager ? m_instagramManager->thumbnailAtIndex(index) : Image();
}
