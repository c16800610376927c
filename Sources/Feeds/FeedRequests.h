#pragma once

#include "Platform/HTTPClient.h"

#include <QSet>

// The requests a manager has in flight. Answers arrive only while it lives:
// when it goes (with this member), its requests are cancelled.
class FeedRequests {
public:
    FeedRequests() = default;
    FeedRequests(const FeedRequests&) = delete;
    FeedRequests& operator=(const FeedRequests&) = delete;
    ~FeedRequests();

    // Gives the client's handle.
    quint64 send(const HTTPRequest& request, HTTPClient::Completion completion);
    // Sends in place of the last request sent so: that one's answer would be
    // stale, so it is cancelled rather than hold a connection to its host.
    void sendInstead(const HTTPRequest& request, HTTPClient::Completion completion);

private:
    QSet<quint64> m_pending;
    quint64 m_replaceable = 0;
};
