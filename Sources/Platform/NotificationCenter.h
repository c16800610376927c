#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

// Named notifications. Posting on the main thread delivers to every observer,
// in the order they were added, before post() returns; a post from another
// thread is handed to the main thread first.
class NotificationCenter {
public:
    using Handler = std::function<void(QObject* sender, const QVariantMap& userInfo)>;

    static NotificationCenter& defaultCenter();

    // The observation ends when owner is destroyed or removeObserver(owner) is called.
    // An empty name observes nothing; a null sender filter accepts every sender.
    void addObserver(QObject* owner, const QString& name, Handler handler, QObject* senderFilter = nullptr);
    void removeObserver(QObject* owner);
    void removeObserver(QObject* owner, const QString& name);

    void post(const QString& name, QObject* sender = nullptr, const QVariantMap& userInfo = {});

private:
    struct Observer {
        quint64 id;
        QPointer<QObject> owner;
        QObject* ownerKey;
        QString name;
        QPointer<QObject> senderFilter;
        bool filtered;
        Handler handler;
    };
    std::vector<Observer> m_observers;
    quint64 m_nextId = 1;
};
