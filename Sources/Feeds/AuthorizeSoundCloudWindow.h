#pragma once

#include "Feeds/AuthorizeSheet.h"

// The SoundCloud sign-in sheet. The SoundCloud feed signs in with the
// application's own credentials, so nothing opens it yet.
class AuthorizeSoundCloudWindow : public AuthorizeSheet {
    Q_OBJECT
public:
    // The new sheet becomes the shared one.
    AuthorizeSoundCloudWindow(const QUrl& authorizeURL, Completion completion, QWidget* parent = nullptr);

    // A sheet for the address text; none without a completion.
    static AuthorizeSoundCloudWindow* initWithURL(const QString& address, Completion completion, QWidget* parent = nullptr);

    // The sheet created last, while it lives.
    static AuthorizeSoundCloudWindow* sharedController();
};
