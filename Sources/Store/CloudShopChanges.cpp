#include "Store/CloudShopChanges.h"

#include "Platform/MainThread.h"
#include "Store/CloudShopServices.h"

#include <QHash>

#include <vector>

namespace {
namespace cloudchanges {

struct OnlineStore {
    quint64 epoch = 0;
    int onTheirWay = 0;
    std::vector<std::function<void()>> waiting; // afterChanges
};

// Moves at every change sent and answered, whatever the store: an epoch is
// one store's alone, so no stamp of one store passes for another's. 0 is no
// stamp.
quint64 clock = 0;
// By the app id the calls are made for: a project opened again is the same store.
QHash<QString, OnlineStore> stores;

OnlineStore& store(const QString& appId)
{
    OnlineStore& store = stores[appId];
    if (store.epoch == 0)
        store.epoch = ++clock;
    return store;
}

OnlineStore& currentStore()
{
    return store(CloudShopServices::shared().currentAppId());
}

}
}

namespace CloudShopChanges {

quint64 readStamp()
{
    const cloudchanges::OnlineStore& store = cloudchanges::currentStore();
    return store.onTheirWay > 0 ? 0 : store.epoch;
}

bool isCurrent(quint64 stamp)
{
    const cloudchanges::OnlineStore& store = cloudchanges::currentStore();
    return stamp != 0 && stamp == store.epoch && store.onTheirWay == 0;
}

QString changeSent()
{
    const QString appId = CloudShopServices::shared().currentAppId();
    cloudchanges::OnlineStore& store = cloudchanges::store(appId);
    store.epoch = ++cloudchanges::clock;
    ++store.onTheirWay;
    return appId;
}

void changeAnswered(const QString& appId)
{
    cloudchanges::OnlineStore& store = cloudchanges::store(appId);
    store.epoch = ++cloudchanges::clock;
    store.onTheirWay = qMax(0, store.onTheirWay - 1);
    if (store.onTheirWay > 0 || store.waiting.empty())
        return;
    // Once the answer's completion has run; a change sent meanwhile is waited for too.
    MainThread::post([appId, waiting = std::exchange(store.waiting, {})]() mutable {
        cloudchanges::OnlineStore& again = cloudchanges::store(appId);
        if (again.onTheirWay > 0) {
            std::move(waiting.begin(), waiting.end(), std::back_inserter(again.waiting));
            return;
        }
        for (const std::function<void()>& then : waiting)
            then();
    });
}

void afterChanges(std::function<void()> then)
{
    cloudchanges::OnlineStore& store = cloudchanges::currentStore();
    if (store.onTheirWay == 0)
        then();
    else
        store.waiting.push_back(std::move(then));
}

}
