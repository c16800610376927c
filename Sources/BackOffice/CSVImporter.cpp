#include "BackOffice/CSVImporter.h"

#include "Platform/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <new>

namespace {
namespace csvimport {

// The fields gathered for a row, in a list of exactly their number, so that
// a wide header or one wide row costs no room in the others. Qt's range
// constructor would not do: it writes through the block it failed to get.
QStringList keptRow(QStringList& row)
{
    QStringList kept;
    kept.reserve(row.size());
    // A reservation that failed leaves the list empty, without a word.
    if (kept.capacity() < row.size())
        throw std::bad_alloc();
    for (QString& field : row)
        kept.append(std::move(field));
    return kept;
}

}
}

void CSVImporter::clear()
{
    m_categories.clear();
    m_entries.clear();
    m_lines.clear();
    m_widths.clear();
    m_numberOfEntries = 0;
    m_error.reset();
    m_cancelled = false;
}

void CSVImporter::setKeptColumns(const QList<qsizetype>& columns)
{
    m_keptColumns.clear();
    for (const qsizetype column : columns) {
        if (column < 0)
            continue;
        if (column >= m_keptColumns.size())
            m_keptColumns.resize(column + 1, false);
        m_keptColumns[column] = true;
    }
}

void CSVImporter::initWithContentsOfURL(const QString& path, const Progress& progress)
{
    clear();
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = Error{ErrorDomain, 1, Localized(QStringLiteral("CSV_FILE_UNREADABLE")).arg(name, file.errorString())};
        return;
    }
    // Read in pieces, so that a large file shows its progress and can be stopped.
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > 0)
        bytes.reserve(size);
    constexpr qint64 kPiece = 4 << 20;
    while (!file.atEnd() && file.error() == QFileDevice::NoError) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        bytes += piece;
        // Reading is the first third of the work, splitting the rest.
        if (progress && !progress(int(std::min<qint64>(333, bytes.size() * 333 / std::max<qint64>(size, 1))))) {
            clear();
            m_cancelled = true;
            return;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        m_error = Error{ErrorDomain, 1, Localized(QStringLiteral("CSV_FILE_UNREADABLE")).arg(name, file.errorString())};
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    bytes = QByteArray();
    if (decoder.hasError()) {
        m_error = Error{ErrorDomain, 2, Localized(QStringLiteral("CSV_FILE_NOT_UTF8")).arg(name)};
        return;
    }
    initWithText(text, progress, 333);
}

void CSVImporter::initWithText(QStringView text, const Progress& progress, int from)
{
    clear();
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);

    const qsizetype size = text.size();
    qsizetype at = 0;
    qint64 line = 1;
    QStringList row;
    qsizetype width = 0;
    qint64 rowLine = 1;
    bool header = true;
    // Past the most rows kept, the rest is only read through and counted.
    bool counting = false;
    // A line with nothing on it is no row; a line holding ";" or "" is one.
    bool rowHasContent = false;

    // Fields gather in `row`, which keeps its room from row to row; each row
    // is kept at its own width.
    auto endRow = [&] {
        if (rowHasContent) {
            if (header) {
                m_categories = csvimport::keptRow(row);
                header = false;
            } else if (++m_numberOfEntries > m_maximumEntries) {
                // The file gives none of its rows: those kept are let go.
                if (!counting) {
                    counting = true;
                    m_entries = {};
                    m_lines = {};
                    m_widths = {};
                }
            } else {
                m_entries.append(csvimport::keptRow(row));
                m_lines.append(rowLine);
                m_widths.append(width);
            }
        }
        row.clear();
        width = 0;
        rowHasContent = false;
    };

    while (at <= size) {
        if (!rowHasContent)
            rowLine = line;
        // Whether this field is kept, and whether it takes a place in the row.
        const bool placed = !counting && (m_keptColumns.isEmpty() || width < m_keptColumns.size());
        const bool kept = placed && (m_keptColumns.isEmpty() || m_keptColumns.at(width));
        if (placed && width == maximumFields) {
            clear();
            m_error = Error{ErrorDomain, 4, Localized(QStringLiteral("CSV_FILE_TOO_MANY_FIELDS")).arg(rowLine).arg(maximumFields)};
            return;
        }
        QString field;
        if (at < size && text[at] == QLatin1Char('"')) {
            // Quoted: up to the closing mark; "" is one mark.
            const qint64 openedOn = line;
            qsizetype from = ++at;
            bool closed = false;
            while (at < size) {
                const QChar c = text[at];
                if (c == QLatin1Char('"')) {
                    if (kept)
                        field += text.mid(from, at - from);
                    if (at + 1 < size && text[at + 1] == QLatin1Char('"')) {
                        if (kept)
                            field += QLatin1Char('"');
                        at += 2;
                        from = at;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(at + 1 < size && text[at + 1] == QLatin1Char('\n'))))
                    ++line;
                ++at;
            }
            if (!closed) {
                clear();
                m_error = Error{ErrorDomain, 3, Localized(QStringLiteral("CSV_FILE_OPEN_QUOTE")).arg(openedOn)};
                return;
            }
            // Text after the closing mark, up to the separator, stays with the field.
            const qsizetype rest = at;
            while (at < size && text[at] != QLatin1Char(';') && text[at] != QLatin1Char('\n') && text[at] != QLatin1Char('\r'))
                ++at;
            if (kept)
                field += text.mid(rest, at - rest);
            rowHasContent = true;
        } else {
            const qsizetype from = at;
            while (at < size && text[at] != QLatin1Char(';') && text[at] != QLatin1Char('\n') && text[at] != QLatin1Char('\r'))
                ++at;
            if (kept)
                field = text.mid(from, at - from).toString();
            if (at > from)
                rowHasContent = true;
        }
        if (placed)
            row.append(field);
        ++width;

        if (at >= size) {
            endRow();
            break;
        }
        const QChar c = text[at];
        if (c == QLatin1Char(';')) {
            rowHasContent = true;
            ++at;
            continue;
        }
        // A line break: CR LF, LF or CR.
        at += (c == QLatin1Char('\r') && at + 1 < size && text[at + 1] == QLatin1Char('\n')) ? 2 : 1;
        ++line;
        endRow();
        if (progress && (line & 0xFFF) == 0 && !progress(from + int(qint64(1000 - from) * at / std::max<qsizetype>(size, 1)))) {
            clear();
            m_cancelled = true;
            return;
        }
    }
}

QList<qint64> CSVImporter::linesWithFewerFields(qsizetype count) const
{
    QList<qint64> lines;
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        if (m_widths.at(i) < count)
            lines.append(m_lines.at(i));
    }
    return lines;
}
