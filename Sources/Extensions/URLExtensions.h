#pragma once

#include <QUrl>

namespace URLExtensions {

// Marks the file as one that backups skip (the "user.xdg.robots.backup"
// extended attribute set to "false"). True when there is no such file or the
// mark was set; false, with one log line, when setting it failed.
bool addSkipBackupAttribute(const QUrl& fileURL);

} // namespace URLExtensions
