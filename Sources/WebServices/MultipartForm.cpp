/*
 * Builds a store server's multipart POST: each adder appends to one list of parts and returns the
 * form for chaining, and request() copies the parts, in the order added, into a multipart request.
 */
#include "WebServices/MultipartForm.h"

#include "WebServices/RestTransport.h"

MultipartForm& MultipartForm::text(const QString& name, const std::optional<QString>& value)
{
    m_parts.append({name, value.value_or(QString()).toUtf8(), {}, {}});
    return *this;
}

MultipartForm& MultipartForm::optional(const QString& name, const std::optional<QString>& value)
{
    // An absent value adds no part here, where text() would add an empty one.
    return value ? text(name, value) : *this;
}

MultipartForm& MultipartForm::number(const QString& name, qint32 value)
{
    return text(name, QString::number(value));
}

MultipartForm& MultipartForm::flag(const QString& name, bool value)
{
    return text(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

MultipartForm& MultipartForm::parts(const QList<HTTPFormPart>& parts)
{
    m_parts += parts;
    return *this;
}

HTTPRequest MultipartForm::request(const QString& path) const
{
    HTTPRequest request = RestTransport::request(ServiceEndpoints::Server::Store, path, {}, "POST");
    request.form = HTTPRequest::Form::Multipart;
    request.parts = m_parts;
    return request;
}
