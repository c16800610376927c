#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericPodcasts;

// The episodes of one podcast feed as a list, with a page for an episode.
// The list screen owns the data manager, which fetches the feed and then
// downloads the queued enclosures into the module's cache folder; the
// episode page is a plain page made from its template, which nothing fills.
// Every load makes a new screen and a new episode page.
//
// Keys of the dictionary that it neither reads nor writes are kept and written back.
class ModulePodcasts : public OneModule {
public:
    ModulePodcasts();
    ~ModulePodcasts() override;

    QString identifier() const override { return QStringLiteral("ModulePodcasts"); }
    QString defaultPage() const override { return QStringLiteral("PagePodcasts"); }
    // 0 the list page, 1 the episode page (though the module counts one page).
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    // Reads the keys, makes the screen and the episode page, and fetches.
    void setSettings(const QVariantMap& settings) override;

    // The screen's fetch, with the current feed address.
    void restartDataManager() override;
    // Drops the data managers, which cancels a fetch still on its way.
    void deleteModule() override;
    void applyTheme(const QVariantMap& theme) override;

    // The feed's address; a null text fetches nothing.
    QString podcastURL() const { return m_podcastURL; }
    void setPodcastURL(const QString& url) { m_podcastURL = url; }

    MyGenericPodcasts* genericPodcasts() const { return m_genericPodcasts.get(); }
    QString pagePodcastsDetails() const { return m_pagePodcastsDetails; }

private:
    QString m_podcastURL;
    QString m_pagePodcastsDetails;
    std::shared_ptr<MyGenericPodcasts> m_genericPodcasts;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readViewSettings;
    QVariantMap m_carried;
};
