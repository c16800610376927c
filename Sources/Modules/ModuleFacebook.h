#pragma once

#include "App/OneModule.h"

#include <optional>

// The feed, the events or the photo albums of a Facebook page. Nothing is
// fetched: the module builds its five pages from their templates itself (a
// main page, the feed, the events, an event and the albums) and the filter
// chooses the page it shows. The account is stored as typed, for the app.
//
// Keys of the dictionary that it neither reads nor writes are kept and written back.
class ModuleFacebook : public OneModule {
public:
    ModuleFacebook();
    ~ModuleFacebook() override;

    QString identifier() const override { return QStringLiteral("ModuleFacebook"); }
    QString defaultPage() const override { return QStringLiteral("PageFacebookFeed"); }
    // The page of the filter, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    // The shown page's settings go back under "FacebookViewSettings", with
    // its feed item's under "FacebookFeedSettings".
    QVariantMap settings() const override;
    // Makes the five pages, reads the keys and gives the page of the filter
    // the "FacebookViewSettings" read.
    void setSettings(const QVariantMap& settings) override;

    // The events list.
    void refresh() override;
    // Drawn over the events page; a null text removes it.
    void refreshWithError(const QString& message) override;
    // To every page but the event page.
    void applyTheme(const QVariantMap& theme) override;

    // Placeholder rows: ten for the feed and the events, none otherwise.
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;

    // The page as the user typed it: an address or a name.
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& name) { m_accountName = name; }
    // The page's id: always the last path component of what it is given, so
    // it can only ever name a page, never a path.
    QString pageID() const { return m_pageID; }
    void setPageID(const QString& pageID);
    // 0 the feed, 1 the events, 2 the albums; any other value shows the feed.
    qint32 filterType() const { return m_filterType; }
    // The shown page follows.
    void setFilterType(qint32 filterType);

    // The last path component of a typed page: "acme" for
    // "https://www.facebook.com/acme/" as for "acme"; empty when that is "." or "..".
    static QString lastPathComponent(const QString& text);

    QString pageMain() const { return m_pageMain; }
    QString pageFeed() const { return m_pageFeed; }
    QString pageEvents() const { return m_pageEvents; }
    QString pageEventDetail() const { return m_pageEventDetail; }
    QString pageAlbums() const { return m_pageAlbums; }

private:
    QString pageOfFilter() const;

    QString m_pageMain;
    QString m_pageFeed;
    QString m_pageEvents;
    QString m_pageEventDetail;
    QString m_pageAlbums;
    QString m_accountName;
    QString m_pageID;
    qint32 m_filterType = 0;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readViewSettings;
    QVariantMap m_carried;
};
