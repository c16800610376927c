#pragma once

#include <QString>

class QFile;
class QIODevice;

// The copy of a picture the user drops into the project, and why it failed in
// the user's words: a refusal names its true reason (the file dropped, or the
// project's folder), never a guess.
namespace PictureCopy {

// Opens source for reading; on failure error says that it cannot be read and why.
bool openSource(QFile& source, QString* error);

// Copies what is left of from into to, in pieces: a photograph need not be
// held whole. On failure error says which side failed and why.
bool pour(QFile& from, QIODevice& to, const QString& folder, QString* error);

// The folder cannot take the picture: the project's folder moved or was
// replaced since it was opened, or the folder is missing, or it (or one above
// it inside the project) was swapped for a link.
QString folderRefused(const QString& folder);

// The picture could not be written into folder, for the system's reason.
QString notWritten(const QString& folder, const QString& why);

}
