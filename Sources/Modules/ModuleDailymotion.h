#pragma once

#include "Feeds/DailyMotionManager.h"
#include "Modules/VideoModule.h"

// The videos of a Dailymotion account. Every page index shows its list.
class ModuleDailymotion : public VideoModule {
public:
    ModuleDailymotion()
        : VideoModule({QStringLiteral("ModuleDailymotion"), QStringLiteral("DailyMotionAccountName"), true,
                       [](const QString& account, const QString& cachePath) -> std::unique_ptr<VideoFeedManager> {
                           return std::make_unique<DailyMotionManager>(account, cachePath);
                       }})
    {
    }

    QString dailyMotionAccountName() const { return accountName(); }
    void setDailyMotionAccountName(const QString& name) { setAccountName(name); }
    // Made at the first start.
    DailyMotionManager* dailyMotionManager() const { return static_cast<DailyMotionManager*>(manager()); }
};
