#pragma once

#include "Platform/HTTPClient.h"

#include <QList>
#include <QString>
#include <optional>

// The fields of a store server's multipart form, in the order they are added:
// plain parts (UTF-8 text, no file name, no content type of their own) and
// whatever file parts a call adds.
class MultipartForm {
public:
    // Always sent; an absent value goes as an empty text.
    MultipartForm& text(const QString& name, const std::optional<QString>& value);
    // Left out when the value is absent.
    MultipartForm& optional(const QString& name, const std::optional<QString>& value);
    MultipartForm& number(const QString& name, qint32 value);
    MultipartForm& flag(const QString& name, bool value);
    MultipartForm& parts(const QList<HTTPFormPart>& parts);

    const QList<HTTPFormPart>& formParts() const { return m_parts; }
    // A POST of the form to the store server's path.
    HTTPRequest request(const QString& path) const;

private:
    QList<HTTPFormPart> m_parts;
};
