#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// Whether a list read from the online store still says what it holds: the
// program's own changes there (a push, a cloud list's edit) make every list
// read before them out of date. A read notes a stamp as it goes out; a list
// counts as current only while no change was sent since, nor was on its way
// when the read went out (the server may have answered the read before the
// change landed). Only current lists are copied into the project's shop.
// Changes count for the online store they went to (by the app id the calls
// are made for, CloudShopServices::currentAppId): one still on its way to
// another project's store leaves this one's reads current.
//
// Main thread only.
namespace CloudShopChanges {

// The stamp a read of the current store takes as it goes out: 0 (never
// current) while a change is on its way there.
quint64 readStamp();
// Whether a list read with that stamp is still current (one of another
// store never is).
bool isCurrent(quint64 stamp);

// A change goes out to the current store, which it gives: lists of that store
// read until now are out of date, and lists read until it is answered too.
QString changeSent();
void changeAnswered(const QString& appId);

// Runs then now when no change is on its way to the current store, or else
// once the last one is answered, after that answer's own completion (the
// changes it wrote into the project's shop are there).
void afterChanges(std::function<void()> then);

// The completion of a change sent now: answering it ends the change, and so
// does dropping it unanswered.
template <typename... Args>
std::function<void(Args...)> whileChanging(std::function<void(Args...)> completion)
{
    struct Pending {
        QString appId;
        bool open = true;
        void end()
        {
            if (std::exchange(open, false))
                changeAnswered(appId);
        }
        ~Pending() { end(); }
    };
    auto pending = std::make_shared<Pending>();
    pending->appId = changeSent();
    return [pending, completion = std::move(completion)](Args... args) {
        pending->end();
        if (completion)
            completion(args...);
    };
}

}
