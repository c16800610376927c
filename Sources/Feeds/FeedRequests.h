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

    void send(const HTTPRequest& request, HTTPClient::Completion completion);

private:
    QSet<quint64> m_pending;
};
