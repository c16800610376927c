#pragma once

#include "Feeds/VideoFeedManager.h"

// The data manager of a YouTube module. The account text is tried first as a
// user name, then as a channel identifier; the delegate hears of a failure
// only when both fail. Answers are read off the main thread and merged on a
// later turn of the event loop; a start made in between drops them.
class YouTubeManager : public VideoFeedManager {
    Q_OBJECT
public:
    // Sets the account and the folder, then loads "YouTube.plist".
    YouTubeManager(const QString& accountName, const QString& cachePath, QObject* parent = nullptr);

    // Requests the account's user feed.
    void start() override;
    // Requests the feed of the channel of that identifier.
    void startChannel();
    // Parses an answer and merges its entries; false (and why) when the bytes are no feed.
    bool parseAndUpdateData(const QByteArray& data, Error* error = nullptr);

    // The feed endpoint's site; tests point it at a local server. An empty
    // address restores the real one.
    static QUrl baseURL();
    static void setBaseURL(const QUrl& url);

protected:
    HTTPRequest feedRequest() const override;

private:
    HTTPRequest requestFor(const QString& queryName) const;
};
