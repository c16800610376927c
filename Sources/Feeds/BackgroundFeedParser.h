#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// A feed read into the parser's header and item dictionaries.
struct ParsedFeed {
    QVariantMap header;
    QVariantList items;
};

// Parses a manager's feed answers off the main thread: a feed of tens of
// megabytes takes seconds to read, and the interface must go on meanwhile.
// The result comes back on the main thread, where the manager merges it.
//
// Starting a newer fetch makes the answers of every older one stale, so an
// old feed that finishes reading late never lands on top of a newer one. Once the parser (a member of its
// manager) is gone, nothing is handed back.
class BackgroundFeedParser {
public:
    using Completion = std::function<void(const std::optional<ParsedFeed>& feed, const Error& error)>;
    // Runs a job on some other thread.
    using Runner = std::function<void(std::function<void()> job)>;

    BackgroundFeedParser();
    ~BackgroundFeedParser();
    BackgroundFeedParser(const BackgroundFeedParser&) = delete;
    BackgroundFeedParser& operator=(const BackgroundFeedParser&) = delete;

    // What a fetch's request ends in: its body, or the client's error.
    using Answer = std::function<void(const QByteArray& body, const std::optional<Error>& error)>;

    // Begins a new fetch, which makes every earlier one stale, and gives what
    // its request must end in. A failed request is handed over as it is; an
    // answer is read off the main thread, then the feed (or, when the bytes
    // are no feed or memory ran short reading them, the reason) is handed
    // over on the main thread. Nothing is
    // handed over once the fetch is stale or the parser is gone.
    Answer newFetch(Completion completion);

    // The same reading, on the calling thread.
    static std::optional<ParsedFeed> parseNow(const QByteArray& bytes, Error* error);

    // Where parses run: the global thread pool, unless a test holds the jobs
    // to run them in an order of its choosing. An empty runner restores the pool.
    static void setRunner(Runner runner);

private:
    struct State;
    std::shared_ptr<State> m_state;
};
