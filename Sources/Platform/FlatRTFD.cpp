#include "Platform/FlatRTFD.h"

#include "Platform/RTFReader.h"
#include "Platform/RTFWriter.h"

#include <QSet>
#include <QtEndian>

namespace {

const QByteArray kMagic = QByteArrayLiteral("rtfd");
const QString kTextName = QStringLiteral("TXT.rtf");
// More files than any text holds pictures; a count beyond it is damage.
constexpr quint32 kMaxFiles = 4096;

// Reads 32-bit little-endian integers, never past the end.
class Cursor {
public:
    explicit Cursor(const QByteArray& data)
        : m_data(data)
    {
    }
    bool read32(quint32& value)
    {
        if (m_data.size() - m_pos < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool readBytes(quint32 length, QByteArray& bytes)
    {
        if (quint64(m_data.size() - m_pos) < length)
            return false;
        bytes = m_data.mid(m_pos, qsizetype(length));
        m_pos += qsizetype(length);
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

void append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

std::optional<StyledText> FlatRTFD::read(const QByteArray& data)
{
    if (!data.startsWith(kMagic))
        return RTFReader::read(data);
    Cursor cursor(data);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 count = 0;
    if (!cursor.read32(magic) || !cursor.read32(version) || !cursor.read32(count) || version != 0 || count > kMaxFiles)
        return std::nullopt;
    std::vector<quint32> nameLengths(count);
    for (quint32& length : nameLengths) {
        if (!cursor.read32(length))
            return std::nullopt;
    }
    std::vector<QString> names(count);
    for (quint32 i = 0; i < count; ++i) {
        QByteArray name;
        if (!cursor.readBytes(nameLengths[i], name))
            return std::nullopt;
        names[i] = QString::fromUtf8(name);
    }
    std::vector<quint32> dataLengths(count);
    for (quint32& length : dataLengths) {
        if (!cursor.read32(length))
            return std::nullopt;
    }
    std::optional<StyledText> text;
    std::vector<std::pair<QString, QByteArray>> attachments;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        if (!cursor.readBytes(dataLengths[i], bytes))
            return std::nullopt;
        if (names[i] == kTextName && !text)
            text = RTFReader::read(bytes);
        else
            attachments.emplace_back(names[i], bytes);
    }
    if (!text)
        return std::nullopt;
    text->attachments = std::move(attachments);
    return text;
}

QByteArray FlatRTFD::write(const StyledText& text)
{
    QSet<QString> referenced;
    for (const StyledParagraph& paragraph : text.paragraphs) {
        for (const StyledRun& run : paragraph.runs) {
            if (!run.style.attachment.isEmpty())
                referenced.insert(run.style.attachment);
        }
    }
    std::vector<std::pair<QByteArray, QByteArray>> files;
    files.emplace_back(kTextName.toUtf8(), RTFWriter::write(text));
    QSet<QString> written;
    for (const auto& [name, bytes] : text.attachments) {
        if (referenced.contains(name) && name != kTextName && !written.contains(name)) {
            written.insert(name);
            files.emplace_back(name.toUtf8(), bytes);
        }
    }
    QByteArray out = kMagic;
    append32(out, 0);
    append32(out, quint32(files.size()));
    for (const auto& file : files)
        append32(out, quint32(file.first.size()));
    for (const auto& file : files)
        out += file.first;
    for (const auto& file : files)
        append32(out, quint32(file.second.size()));
    for (const auto& file : files)
        out += file.second;
    return out;
}
