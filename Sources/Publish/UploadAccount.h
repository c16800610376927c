#pragma once

#include "Platform/Error.h"
#include "Platform/SftpConnection.h"

#include <functional>
#include <optional>

// The maker's SFTP account that receives a project's files: host, port, user
// name and key file come from the "Upload" entries of the outside-service
// settings, the password (when a key file or an SSH agent does not serve)
// from the keychain. Nothing of it is built into the program.
class UploadAccount {
public:
    // The keychain entry of the account's password.
    static inline const QString PasswordKey = QStringLiteral("UploadPassword");

    using Completion = std::function<void(const std::optional<SftpConnection::Account>& account,
                                          const std::optional<Error>& error)>;

    // Reads the settings and the keychain and answers on the main thread: the
    // account, or an error that names what is missing (no host, no user, a
    // port that is no port).
    static void load(Completion completion);
};
