#include "Feeds/AuthorizeInstagramWindow.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace {
QPointer<AuthorizeInstagramWindow>& shared()
{
    static QPointer<AuthorizeInstagramWindow> sheet;
    return sheet;
}

// 128 bits from the system's generator, as hexadecimal text.
QString newState()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString text;
    for (quint32 word : words)
        text += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return text;
}
}

AuthorizeInstagramWindow::AuthorizeInstagramWindow(const QUrl& authorizeURL, Completion completion, QObject* parent)
    : QObject(parent)
    , m_state(newState())
    , m_completion(std::move(completion))
{
    QUrlQuery query(authorizeURL);
    m_redirect = QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    query.removeAllQueryItems(QStringLiteral("state"));
    query.addQueryItem(QStringLiteral("state"), m_state);
    m_url = authorizeURL;
    m_url.setQuery(query);
    shared() = this;
}

AuthorizeInstagramWindow::~AuthorizeInstagramWindow() = default;

AuthorizeInstagramWindow* AuthorizeInstagramWindow::sharedController()
{
    return shared().data();
}

bool AuthorizeInstagramWindow::acceptsRedirect(const QUrl& redirect) const
{
    if (!m_waiting || !m_redirect.isValid() || m_redirect.isEmpty() || !redirect.isValid())
        return false;
    if (redirect.scheme().compare(m_redirect.scheme(), Qt::CaseInsensitive) != 0 || redirect.host() != m_redirect.host()
        || redirect.port() != m_redirect.port() || redirect.path() != m_redirect.path())
        return false;
    const QUrlQuery fragment(redirect.fragment(QUrl::FullyEncoded));
    const QStringList states = fragment.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    return states.size() == 1 && states.first() == m_state;
}

void AuthorizeInstagramWindow::setAccessToken(const std::optional<QString>& token)
{
    finish(token, true);
}

void AuthorizeInstagramWindow::cancel()
{
    finish(std::nullopt, false);
}

void AuthorizeInstagramWindow::finish(const std::optional<QString>& token, bool success)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (m_completion)
        m_completion(token, success);
}
