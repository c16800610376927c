#pragma once

#include "Feeds/YouTubeManager.h"
#include "Modules/VideoModule.h"

// The videos of a YouTube account (a user name or a channel identifier).
class ModuleYouTube : public VideoModule {
public:
    ModuleYouTube()
        : VideoModule({QStringLiteral("ModuleYouTube"), QStringLiteral("YouTubeAccountName"), false,
                       [](const QString& account, const QString& cachePath) -> std::unique_ptr<VideoFeedManager> {
                           return std::make_unique<YouTubeManager>(account, cachePath);
                       }})
    {
    }

    QString youTubeAccountName() const { return accountName(); }
    void setYouTubeAccountName(const QString& name) { setAccountName(name); }
    // Made at the first start.
    YouTubeManager* youTubeManager() const { return static_cast<YouTubeManager*>(manager()); }
};
