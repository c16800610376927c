#pragma once

#include "Feeds/PodcastsManagerDelegate.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <QPointer>
#include <memory>

class ModulePodcasts;
class PodcastsManager;
class iOSListGeneric;

// The episode list of a podcast module: the page's "ListPodcasts" shows the
// episodes of the screen's own manager, and is redrawn at every report of
// it, the progress of enclosure downloads included.
//
// The list holds its source weakly, so a screen is always owned by a
// shared_ptr: make it with make().
class MyGenericPodcasts : public MyGenericView,
                          public iOSListGenericDataSource,
                          public PodcastsManagerDelegate,
                          public std::enable_shared_from_this<MyGenericPodcasts> {
public:
    static std::shared_ptr<MyGenericPodcasts> make(ModulePodcasts* module);
    ~MyGenericPodcasts() override;

    // Makes the page of the module's main page identifier and becomes its
    // list's source; fetches nothing.
    void initWithModule(ModulePodcasts* module);

    // Clears a message drawn over the page and redraws the list. Also the
    // manager's report that an enclosure download moved on.
    void refresh() override;
    // The page's own settings; the dictionary given goes to the page whole.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Nothing without a feed address. The manager is made at the first start
    // that has one and kept; each start gives it the module's current address.
    // Until it reports, the page says the feed is loading and lists no episode.
    void startDataManager() override;
    void dropDataManager() override;

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    void dataReceived(PodcastsManager* manager) override;
    // Drawn over the page until the next refresh.
    void dataManager(PodcastsManager* manager, const Error& error) override;

    // The module's cache folder: the manager's file, the enclosures and the rows' pictures.
    QString cachePath() const;
    ModulePodcasts* module() const;
    PodcastsManager* manager() const { return m_manager.get(); }

private:
    MyGenericPodcasts();
    iOSListGeneric* list() const;
    // Without a feed address the page says where to enter one.
    void sayWhenNoAddress();

    QPointer<ModulePodcasts> m_module;
    std::unique_ptr<PodcastsManager> m_manager;
};
