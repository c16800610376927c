#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <cmath>
#include <memory>

namespace PropertyList {

namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
const qint64 kReferenceDate = 978307200;

QVariant fromNode(plist_t node, int depth)
{
    if (!node || depth > 512)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return bool(b);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return qint64(v);
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return d;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* s = nullptr;
        if (plist_get_node_type(node) == PLIST_KEY)
            plist_get_key_val(node, &s);
        else
            plist_get_string_val(node, &s);
        QString text = QString::fromUtf8(s ? s : "");
        free(s);
        return text;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        QByteArray data(bytes, qsizetype(length));
        free(bytes);
        return data;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const qint64 ms = (kReferenceDate + sec) * 1000 + usec / 1000;
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            list.append(fromNode(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), fromNode(value, depth + 1));
            free(key);
        }
        free(it);
        return map;
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return qint64(v);
    }
    default:
        return {};
    }
}

void escape(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.contains('&') && !utf8.contains('<') && !utf8.contains('>')) {
        out += utf8;
        return;
    }
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

void indent(QByteArray& out, int level)
{
    out.append(QByteArray(level, '\t'));
}

QByteArray realText(double d)
{
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d > 0 ? "+infinity" : "-infinity";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeNode(QByteArray& out, const QVariant& value, int level)
{
    indent(out, level);
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        if (map.isEmpty()) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            indent(out, level + 1);
            out += "<key>";
            escape(out, it.key());
            out += "</key>\n";
            writeNode(out, it.value(), level + 1);
        }
        indent(out, level);
        out += "</dict>\n";
        return;
    }
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        out.chop(level);
        writeNode(out, map, level);
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out += "<array/>\n";
            return;
        }
        out += "<array>\n";
        for (const QVariant& item : list)
            writeNode(out, item, level + 1);
        indent(out, level);
        out += "</array>\n";
        return;
    }
    case QMetaType::Bool:
        out += value.toBool() ? "<true/>\n" : "<false/>\n";
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out += "<integer>" + QByteArray::number(value.toLongLong()) + "</integer>\n";
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        out += "<integer>" + QByteArray::number(value.toULongLong()) + "</integer>\n";
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += "<real>" + realText(value.toDouble()) + "</real>\n";
        return;
    case QMetaType::QDateTime: {
        const QDateTime utc = value.toDateTime().toUTC();
        out += "<date>" + utc.toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1() + "</date>\n";
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray base64 = value.toByteArray().toBase64();
        out += "<data>\n";
        for (qsizetype i = 0; i < base64.size(); i += 68) {
            indent(out, level);
            out += base64.mid(i, 68) + '\n';
        }
        indent(out, level);
        out += "</data>\n";
        return;
    }
    default:
        // Strings and anything that reads as one (URLs, numbers kept as text).
        out += "<string>";
        escape(out, value.toString());
        out += "</string>\n";
        return;
    }
}

} // namespace

std::optional<QVariant> fromData(const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<QVariant> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("The file is empty."));
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return fail(QStringLiteral("The file is too large."));
    plist_t root = nullptr;
    const bool binary = plist_is_binary(bytes.constData(), uint32_t(bytes.size()));
    if (binary) {
        plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
    } else {
        // The XML reader wants to see a plist element; anything else is not ours.
        if (!bytes.contains("<plist"))
            return fail(QStringLiteral("The file is not a property list."));
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
    }
    if (!root)
        return fail(QStringLiteral("The file is not a valid property list."));
    std::unique_ptr<void, void (*)(plist_t)> guard(root, plist_free);
    return fromNode(root, 0);
}

std::optional<QVariant> read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return fromData(file.readAll(), error);
}

QByteArray toXml(const QVariant& root)
{
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
    writeNode(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool write(const QVariant& root, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray xml = toXml(root);
    if (file.write(xml) != xml.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

}
