#pragma once

#include "Feeds/VideoFeedManager.h"

// The data manager of a Vimeo module: the account's video feed, merged into
// "Vimeo.plist". Items keep the parser's keys beside their own.
class VimeoManager : public VideoFeedManager {
    Q_OBJECT
public:
    // Sets the account and the folder, then loads "Vimeo.plist".
    VimeoManager(const QString& accountName, const QString& cachePath, QObject* parent = nullptr);

    // The service's site; tests point it at a local server. An empty address
    // restores the real one.
    static QUrl baseURL();
    static void setBaseURL(const QUrl& url);

protected:
    HTTPRequest feedRequest() const override;
};
