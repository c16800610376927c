#pragma once

#include "Feeds/FlickrAPI.h"

#include <QObject>
#include <QString>
#include <functional>

// What the photo-set and public-stream managers share: their account and
// cache folder, and a chain of requests made one at a time. A new chain
// replaces the running one: its request in flight is cancelled and its
// deferred steps are dropped.
class FlickrChain : public QObject {
public:
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& name) { m_accountName = name; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }

protected:
    FlickrChain(const QString& accountName, const QString& cachePath);
    ~FlickrChain() override;

    void startChain();
    // The step on a later pass of the main loop, unless a new chain started
    // or the manager is gone by then.
    void later(std::function<void()> step);
    // The chain's next request; the answer arrives only while the manager lives.
    void request(const QString& method, const QString& argument, const QString& value, FlickrAPI::Answer answer);
    void lookUpUser(const QString& account, FlickrAPI::UserAnswer answer);

private:
    QString m_accountName;
    QString m_cachePath;
    quint64 m_request = 0; // the one request in flight, if any
    int m_chain = 0;
};
