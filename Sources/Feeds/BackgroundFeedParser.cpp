#include "Feeds/BackgroundFeedParser.h"

#include "Extensions/DateOrvalis.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSParser.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QThreadPool>
#include <QXmlStreamReader>
#include <algorithm>

// Read and written on the main thread only; workers just carry it back there.
struct BackgroundFeedParser::State {
    quint64 current = 0;
    bool alive = true;
};

namespace {

BackgroundFeedParser::Runner& runner()
{
    static BackgroundFeedParser::Runner held;
    return held;
}

// What a worker hands back: the feed, or the parser's error code.
struct Reading {
    std::optional<ParsedFeed> feed;
    int errorCode = 0;
};

// A feed of a hundred thousand entries is shown, and cached, as its newest few
// hundred: the rest is let go here, off the main thread, before the manager
// converts a single entry. An entry without a readable date counts as new,
// as the managers date it now. The kept entries stay in the feed's order.
void keepNewest(QVariantList& items, qsizetype count)
{
    if (items.size() <= count)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<std::pair<QDateTime, qsizetype>> dated;
    dated.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariantMap item = items.at(i).toMap();
        QDateTime date;
        for (const QString* key : {&kItemPubDate, &kItemUpdateDate}) {
            const auto it = item.constFind(*key);
            if (it != item.cend()) {
                date = DateOrvalis::convertDate(it->toString());
                break;
            }
        }
        dated.append({date.isValid() ? date : now, i});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<qsizetype> kept;
    kept.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        kept.append(dated.at(i).second);
    std::sort(kept.begin(), kept.end());
    QVariantList newest;
    newest.reserve(count);
    for (const qsizetype index : std::as_const(kept))
        newest.append(items.at(index));
    items = std::move(newest);
}

Reading readBackgroundFeedParser(const QByteArray& bytes)
{
    RSSParser parser(bytes);
    if (!parser.parse())
        return {std::nullopt, parser.error()};
    // Well-formed but no feed (a web page in XHTML, another XML file): the
    // person typed a wrong address, which an empty list would not tell.
    if (!parser.isFeed())
        return {std::nullopt, QXmlStreamReader::CustomError};
    QVariantList items = parser.items();
    keepNewest(items, FeedCache::MaxItems);
    return {ParsedFeed{parser.header(), std::move(items)}, 0};
}

Error notAFeed(int code)
{
    return Error{QStringLiteral("RSSParser"), code, Localized("FeedErrorNotAFeed")};
}

} // namespace

BackgroundFeedParser::BackgroundFeedParser()
    : m_state(std::make_shared<State>())
{
}

BackgroundFeedParser::~BackgroundFeedParser()
{
    m_state->alive = false;
}

BackgroundFeedParser::Answer BackgroundFeedParser::newFetch(Completion completion)
{
    const quint64 fetch = ++m_state->current;
    // The completion holds the manager: workers only carry it, and it is
    // called and let go on the main thread.
    auto done = std::make_shared<Completion>(std::move(completion));
    return [state = m_state, fetch, done](const QByteArray& body, const std::optional<Error>& error) {
        if (!state->alive || fetch != state->current)
            return;
        if (error)
            return (*done)(std::nullopt, *error);
        std::function<void()> job = [state, fetch, done, bytes = body]() mutable {
            Reading reading = readBackgroundFeedParser(bytes);
            bytes = QByteArray(); // a large answer is let go before the hand-over
            MainThread::post([state = std::move(state), fetch, done = std::move(done), reading = std::move(reading)] {
                if (!state->alive || fetch != state->current)
                    return;
                (*done)(reading.feed, reading.feed ? Error{} : notAFeed(reading.errorCode));
            });
        };
        if (runner())
            runner()(std::move(job));
        else
            QThreadPool::globalInstance()->start(std::move(job));
    };
}

std::optional<ParsedFeed> BackgroundFeedParser::parseNow(const QByteArray& bytes, Error* error)
{
    Reading reading = readBackgroundFeedParser(bytes);
    if (!reading.feed && error)
        *error = notAFeed(reading.errorCode);
    return std::move(reading.feed);
}

void BackgroundFeedParser::setRunner(Runner held)
{
    runner() = std::move(held);
}
