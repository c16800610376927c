/*
 * Configures a VideoModule for Vimeo: its identifier, the settings key of the account name, a flag
 * set to false, and a factory that makes a VimeoManager from an account and a cache path.
 */
#pragma once

#include "Feeds/VimeoManager.h"
#include "Modules/VideoModule.h"

// The videos of a Vimeo account.
class ModuleVimeo : public VideoModule {
public:
    ModuleVimeo()
        : VideoModule({QStringLiteral("ModuleVimeo"), QStringLiteral("VimeoAccountName"), false,
                       [](const QString& account, const QString& cachePath) -> std::unique_ptr<VideoFeedManager> {
                           return std::make_unique<VimeoManager>(account, cachePath);
                       }})
    {
    }

    QString vimeoAccountName() const { return accountName(); }
    void setVimeoAccountName(const QString& name) { setAccountName(name); }
    // Made at the first start.
    VimeoManager* vimeoManager() const { return static_cast<VimeoManager*>(manager()); }
};
