/*
 * Keeps a list of observers by name, each tied to a QObject owner, and calls them on the main
 * thread only; a post from any other thread is queued there. An observer with a sender filter
 * hears only posts from that sender, and one without hears every sender.
 */
#include "Platform/NotificationCenter.h"

#include "Platform/MainThread.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, Handler handler, QObject* senderFilter)
{
    if (!owner || name.isEmpty() || !handler)
        return;
    // Each observer gets a rising id so that a post can find it again. owner is checked for null
    // before each call, while ownerKey is what removeObserver compares against.
    m_observers.push_back({m_nextId++, owner, owner, name, senderFilter, senderFilter != nullptr, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject* owner)
{
    std::erase_if(m_observers, [owner](const Observer& o) { return o.ownerKey == owner; });
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    std::erase_if(m_observers, [&](const Observer& o) { return o.ownerKey == owner && o.name == name; });
}

void NotificationCenter::post(const QString& name, QObject* sender, const QVariantMap& userInfo)
{
    if (!MainThread::isMainThread()) {
        QPointer<QObject> guard(sender);
        const bool hadSender = sender != nullptr;
        MainThread::post([this, name, guard, hadSender, userInfo] {
            // A post whose sender was destroyed before the queued call ran is dropped, but a post
            // that had no sender still goes out.
            if (hadSender && !guard)
                return;
            post(name, guard.data(), userInfo);
        });
        return;
    }
    // Observers whose owner has been destroyed are dropped before any matching.
    std::erase_if(m_observers, [](const Observer& o) { return !o.owner; });

    // Observers may add or remove observers while being told; take the ids first
    // and look each one up again just before calling it.
    std::vector<quint64> ids;
    for (const Observer& o : m_observers)
        if (o.name == name && (!o.filtered || (o.senderFilter && o.senderFilter == sender)))
            ids.push_back(o.id);
    for (quint64 id : ids) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(), [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.end() || !it->owner)
            continue;
        // The handler is copied so it stays alive even if it removes its own observer while
        // running.
        Handler handler = it->handler;
        handler(sender, userInfo);
    }
}
