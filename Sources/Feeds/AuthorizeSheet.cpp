#include "Feeds/AuthorizeSheet.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/View.h"
#include "Platform/WebView.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

// The sheet's content: y grows upwards, as the layout is measured.
class SheetContentView : public View {
public:
    using View::View;
    bool isFlipped() const override { return false; }
};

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

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}

AuthorizeSheet::AuthorizeSheet(const QUrl& authorizeURL, Completion completion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(newState())
    , m_completion(std::move(completion))
{
    QUrlQuery query(authorizeURL);
    m_redirect = QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    query.removeAllQueryItems(QStringLiteral("state"));
    query.addQueryItem(QStringLiteral("state"), m_state);
    m_url = authorizeURL;
    m_url.setQuery(query);

    setFixedSize(int(ContentWidth), int(ContentHeight));
    m_contentView = initialiseContentViewForRect(QRectF(0, 0, ContentWidth, ContentHeight));
    m_contentView->setParent(this);
    m_contentView->setFrame(QRectF(0, 0, ContentWidth, ContentHeight));

    // Sign-in pages need their scripts; our own scheme is caught here and
    // nothing but the web's schemes is loaded.
    m_webView->setJavaScriptEnabled(true);
    m_webView->setLocalFilesAllowed(false);
    m_webView->setNavigationPolicy([this](const QUrl& url, int, bool isMainFrame) {
        if (isWebAddress(url))
            return true;
        if (isMainFrame && url.scheme().compare(QLatin1String("orvalis"), Qt::CaseInsensitive) == 0)
            takeRedirect(url);
        return false;
    });
    if (authorizeURL.isValid() && isWebAddress(authorizeURL))
        m_webView->loadURL(m_url);
}

AuthorizeSheet::~AuthorizeSheet() = default;

View* AuthorizeSheet::initialiseContentViewForRect(const QRectF& rect)
{
    auto* content = new SheetContentView(QRectF(QPointF(0, 0), rect.size()));
    auto* buttonHolder = new View(QRectF(145, 13, 97, 32), content);
    m_cancelButton = new QPushButton(Localized("SIGN_IN_CANCEL"), buttonHolder);
    m_cancelButton->setGeometry(0, 0, 97, 32);
    connect(m_cancelButton, &QPushButton::clicked, this, &AuthorizeSheet::cancel);
    m_webView = new WebView(QRectF(0, 50, rect.width(), rect.height() - 50), content);
    m_webView->setAutoresizingMask(View::WidthSizable | View::HeightSizable | View::MinXMargin | View::MaxYMargin);
    return content;
}

bool AuthorizeSheet::acceptsRedirect(const QUrl& redirect) const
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

bool AuthorizeSheet::takeRedirect(const QUrl& redirect)
{
    if (!m_waiting)
        return false;
    if (!acceptsRedirect(redirect)) {
        logLine(QStringLiteral("A sign-in address that the waiting sheet did not ask for was ignored"));
        return false;
    }
    const QUrlQuery fragment(redirect.fragment(QUrl::FullyEncoded));
    const QStringList tokens = fragment.allQueryItemValues(QStringLiteral("access_token"), QUrl::FullyDecoded);
    setAccessToken(tokens.size() == 1 ? std::optional<QString>(tokens.first()) : std::nullopt);
    return true;
}

void AuthorizeSheet::setAccessToken(const std::optional<QString>& token)
{
    if (token && !token->isEmpty())
        finish(token, true);
    else
        finish(std::nullopt, false);
}

void AuthorizeSheet::cancel()
{
    finish(std::nullopt, false);
}

void AuthorizeSheet::finish(const std::optional<QString>& token, bool success)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    setResult(0);
    // The page goes: nothing of the service stays loaded behind an ended sheet.
    m_webView->setNavigationPolicy([](const QUrl&, int, bool) { return false; });
    if (m_completion)
        m_completion(token, success);
}

void AuthorizeSheet::beginSheet(QWidget* window)
{
    if (window)
        setParent(window, windowFlags() | Qt::Sheet);
    setWindowModality(Qt::WindowModal);
    show();
}

void AuthorizeSheet::orderOut()
{
    hide();
}
