#include "Feeds/FeedRequests.h"

#include <memory>

FeedRequests::~FeedRequests()
{
    for (const quint64 handle : std::as_const(m_pending))
        HTTPClient::shared().cancel(handle);
}

quint64 FeedRequests::send(const HTTPRequest& request, HTTPClient::Completion completion)
{
    auto handle = std::make_shared<quint64>(0);
    *handle = HTTPClient::shared().send(
        request, [this, handle, completion = std::move(completion)](const HTTPResponse& response,
                                                                     const std::optional<Error>& error) {
            m_pending.remove(*handle);
            completion(response, error);
        });
    m_pending.insert(*handle);
    return *handle;
}

void FeedRequests::sendInstead(const HTTPRequest& request, HTTPClient::Completion completion)
{
    if (m_pending.remove(m_replaceable))
        HTTPClient::shared().cancel(m_replaceable);
    m_replaceable = send(request, std::move(completion));
}
