#include "Feeds/FlickrChain.h"

#include "Platform/MainThread.h"

#include <QPointer>

FlickrChain::FlickrChain(const QString& accountName, const QString& cachePath)
    : m_accountName(accountName)
    , m_cachePath(cachePath)
{
}

FlickrChain::~FlickrChain()
{
    FlickrAPI::cancel(m_request);
}

void FlickrChain::startChain()
{
    FlickrAPI::cancel(m_request);
    m_request = 0;
    ++m_chain;
}

void FlickrChain::later(std::function<void()> step)
{
    QPointer<FlickrChain> self(this);
    MainThread::post([self, chain = m_chain, step = std::move(step)] {
        if (self && self->m_chain == chain)
            step();
    });
}

void FlickrChain::request(const QString& method, const QString& argument, const QString& value,
                          FlickrAPI::Answer answer)
{
    QPointer<FlickrChain> self(this);
    m_request = FlickrAPI::call(method, argument, value,
                                [self, answer = std::move(answer)](const QVariantMap& object,
                                                                   const std::optional<Error>& error) {
                                    if (!self)
                                        return;
                                    self->m_request = 0;
                                    answer(object, error);
                                });
}

void FlickrChain::lookUpUser(const QString& account, FlickrAPI::UserAnswer answer)
{
    QPointer<FlickrChain> self(this);
    m_request = FlickrAPI::findUser(account, [self, answer = std::move(answer)](const QString& nsid,
                                                                               const std::optional<Error>& error) {
        if (!self)
            return;
        self->m_request = 0;
        answer(nsid, error);
    });
}
