#pragma once

#include "Platform/Error.h"
#include "Platform/SftpConnection.h"

#include <functional>
#include <optional>

class QWidget;

// The maker's SFTP accounts: the one that receives a project's files and the
// one that receives the app-store screenshots. Host, port, user name and key
// file come from the outside-service settings ("Upload" and "Screenshots"),
// the password (when a key file or an SSH agent does not serve) from the
// keychain. Nothing of them is built into the program.
class UploadAccount {
public:
    enum class Kind { Project, Screenshots };

    // The keychain entries of the accounts' passwords.
    static inline const QString PasswordKey = QStringLiteral("UploadPassword");
    static inline const QString ScreenshotsPasswordKey = QStringLiteral("ScreenshotsPassword");

    using Completion = std::function<void(const std::optional<SftpConnection::Account>& account,
                                          const std::optional<Error>& error)>;

    // Reads the settings and the keychain and answers on the main thread: the
    // account, or an error that names what is missing (no host, no user, a
    // port that is no port).
    static void load(Kind kind, Completion completion);
    static void load(Completion completion) { load(Kind::Project, std::move(completion)); }

    // A failed connection's text, with the way forward where the user has
    // one: a refused sign-in names the key file setting of the account.
    static QString failureText(Kind kind, const Error& error);

    // The question of a first connection to a server: its key's fingerprint,
    // Trust or Cancel, modal over parent's window.
    static void askAboutHostKey(QWidget* parent, const SftpConnection::HostKey& key, std::function<void(bool)> answer);
    // The question's text: the server as "host:port" (one host may serve
    // several SSH servers, each with its own key).
    static QString hostKeyQuestion(const SftpConnection::HostKey& key);
};
