#include "Feeds/BackgroundFeedParser.h"

#include "Extensions/DateOrvalis.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSParser.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QXmlStreamReader>

#include <new>

// Read and written on the main thread only; workers just carry it back there.
struct BackgroundFeedParser::State {
    quint64 current = 0;
    bool alive = true;
};

namespace {
namespace backgroundfeedparser {

BackgroundFeedParser::Runner& runner()
{
    static BackgroundFeedParser::Runner held;
    return held;
}

// What a worker hands back: the feed, or the parser's error code, or that
// memory ran short.
struct Reading {
    std::optional<ParsedFeed> feed;
    int errorCode = 0;
    bool outOfMemory = false;
};

// A feed of a hundred thousand entries is shown, and cached, as its newest few
// hundred: the parser lets the rest go as it reads, before the manager converts
// a single entry. An entry without a readable date counts as new, as the
// managers date it now.
qint64 feedItemRank(const QVariantMap& item, qint64 now)
{
    for (const QString* key : {&kItemPubDate, &kItemUpdateDate}) {
        const auto it = item.constFind(*key);
        if (it != item.cend()) {
            const QDateTime date = DateOrvalis::convertDate(it->toString());
            return date.isValid() ? date.toMSecsSinceEpoch() : now;
        }
    }
    return now;
}

Reading read(const QByteArray& bytes)
{
    try {
        RSSParser parser(bytes);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        parser.keepHighest(FeedCache::MaxItems, [now](const QVariantMap& item) { return feedItemRank(item, now); });
        if (!parser.parse())
            return {std::nullopt, parser.error()};
        // Well-formed but no feed (a web page in XHTML, another XML file): the
        // person typed a wrong address, which an empty list would not tell.
        if (!parser.isFeed())
            return {std::nullopt, QXmlStreamReader::CustomError};
        return {ParsedFeed{parser.header(), parser.items()}, 0};
    } catch (const std::bad_alloc&) {
        // Said once what the parser held is let go; the feed may be fine.
        return {std::nullopt, QXmlStreamReader::CustomError, true};
    }
}

Error failure(const Reading& reading)
{
    return Error{QStringLiteral("RSSParser"), reading.errorCode,
                 Localized(reading.outOfMemory ? "FeedErrorOutOfMemory" : "FeedErrorNotAFeed")};
}

} // namespace backgroundfeedparser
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
            backgroundfeedparser::Reading reading = backgroundfeedparser::read(bytes);
            bytes = QByteArray(); // a large answer is let go before the hand-over
            MainThread::post([state = std::move(state), fetch, done = std::move(done), reading = std::move(reading)] {
                if (!state->alive || fetch != state->current)
                    return;
                (*done)(reading.feed, reading.feed ? Error{} : backgroundfeedparser::failure(reading));
            });
        };
        if (backgroundfeedparser::runner()) {
            backgroundfeedparser::runner()(std::move(job));
            return;
        }
        std::optional<QString> notStarted;
        BackgroundWork::start(QString(), std::move(job), [&notStarted](const QString& why) { notStarted = why; });
        if (notStarted)
            (*done)(std::nullopt, Error{QStringLiteral("RSSParser"), QXmlStreamReader::CustomError, *notStarted});
    };
}

std::optional<ParsedFeed> BackgroundFeedParser::parseNow(const QByteArray& bytes, Error* error)
{
    backgroundfeedparser::Reading reading = backgroundfeedparser::read(bytes);
    if (!reading.feed && error)
        *error = backgroundfeedparser::failure(reading);
    return std::move(reading.feed);
}

void BackgroundFeedParser::setRunner(Runner held)
{
    backgroundfeedparser::runner() = std::move(held);
}
