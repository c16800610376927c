/*
 * Episode list fed by a PodcastsManager that the screen owns. make owns the screen through a
 * shared_ptr so initWithModule can hand shared_from_this() to "ListPodcasts". startDataManager
 * makes the manager once, points it at the module's current address and starts it. The list pulls
 * episodes through numberOfSourceItems and itemSourceAtIndex. Manager reports redraw the page or
 * draw the failure, and dropDataManager deletes the manager, so the list shows no episodes until
 * the next start.
 */
#include "Modules/MyGenericPodcasts.h"

#include "Feeds/PodcastsManager.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModulePodcasts.h"
#include "Platform/Localized.h"

MyGenericPodcasts::MyGenericPodcasts() = default;

MyGenericPodcasts::~MyGenericPodcasts() = default;

std::shared_ptr<MyGenericPodcasts> MyGenericPodcasts::make(ModulePodcasts* module)
{
    std::shared_ptr<MyGenericPodcasts> screen(new MyGenericPodcasts);
    screen->initWithModule(module);
    return screen;
}

void MyGenericPodcasts::initWithModule(ModulePodcasts* module)
{
    m_module = module;
    setPageMain(createView(module ? module->mainPageIdentifier() : QString()));
    if (iOSListGeneric* rows = list()) {
        rows->setCachePath(cachePath());
        rows->setDataSource(shared_from_this());
    }
}

ModulePodcasts* MyGenericPodcasts::module() const
{
    return m_module;
}

QString MyGenericPodcasts::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}

iOSListGeneric* MyGenericPodcasts::list() const
{
    return control<iOSListGeneric>(QStringLiteral("ListPodcasts"));
}

void MyGenericPodcasts::refresh()
{
    MyGenericView::refresh();
    if (iOSListGeneric* rows = list())
        rows->refresh();
    sayWhenNoAddress();
}

void MyGenericPodcasts::sayWhenNoAddress()
{
    // The lambda captures a QPointer copy, so a module deleted before it runs yields an empty
    // string instead of a read of freed memory.
    QPointer<ModulePodcasts> module = m_module;
    refreshWithMissingLater(m_module, [module] {
        return module && module->podcastURL().isEmpty() ? Localized("ModuleNeedsPodcastAddress") : QString();
    });
}

QVariantMap MyGenericPodcasts::settings() const
{
    return pageSettings();
}

void MyGenericPodcasts::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
}

void MyGenericPodcasts::startDataManager()
{
    sayWhenNoAddress();
    // Only a null address stops here; an empty but non-null one still goes to the manager.
    if (!m_module || m_module->podcastURL().isNull())
        return;
    if (!m_manager) {
        m_manager = std::make_unique<PodcastsManager>(m_module->podcastURL(), cachePath());
        m_manager->setDelegate(this);
    }
    // Set even on a kept manager, so an address changed in the module since the last start reaches
    // it.
    m_manager->setUrl(m_module->podcastURL());
    m_manager->start();
    // Until the answer, the page says so; the manager keeps listing the
    // episodes of this address only.
    if (!m_module->podcastURL().trimmed().isEmpty())
        showLoading();
}

void MyGenericPodcasts::dropDataManager()
{
    m_manager.reset();
}

qint64 MyGenericPodcasts::numberOfSourceItems()
{
    return m_manager ? m_manager->numberOfPodcasts() : 0;
}

QVariantMap MyGenericPodcasts::itemSourceAtIndex(qint32 index)
{
    const PodcastsManager::Item item = m_manager ? m_manager->podcastAtIndex(index) : nullptr;
    // With no manager or a null item, the row gets an empty map.
    return item ? *item : QVariantMap();
}

void MyGenericPodcasts::dataReceived(PodcastsManager*)
{
    refresh();
}

void MyGenericPodcasts::dataManager(PodcastsManager*, const Error& error)
{
    // In the words of every feed page: an address that makes no web address says how one looks.
    refreshWithFeedFailure(error);
}
