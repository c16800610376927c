#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Web pages that the program sends to the user's browser (help, sign-up,
// the maker's web site) go through here. A desktop may have no browser, or
// one that does not answer: then a note says so and gives the address as
// selectable text, so that it can be copied into a browser by hand.
class ExternalBrowser {
public:
    // Takes an address and answers whether a browser took it.
    using Opener = std::function<bool(const QUrl&)>;

    // Opens the page. `notOpenedKey` names the note's text, the address as %1.
    static void open(const QUrl& url, const QString& notOpenedKey = QStringLiteral("PAGE_NOT_OPENED"));

    // Replaces the system's opener (tests record the addresses instead); an
    // empty one gives the system's back.
    static void setOpener(Opener opener);
};
