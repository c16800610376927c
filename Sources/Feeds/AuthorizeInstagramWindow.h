#pragma once

#include "Feeds/AuthorizeSheet.h"

// The Instagram sign-in sheet, which the Instagram module's inspector opens.
class AuthorizeInstagramWindow : public AuthorizeSheet {
    Q_OBJECT
public:
    // The new sheet becomes the shared one.
    AuthorizeInstagramWindow(const QUrl& authorizeURL, Completion completion, QWidget* parent = nullptr);

    // A sheet for the address text; none without a completion.
    static AuthorizeInstagramWindow* initWithURL(const QString& address, Completion completion, QWidget* parent = nullptr);

    // The sheet created last, while it lives.
    static AuthorizeInstagramWindow* sharedController();
};
