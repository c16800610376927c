#pragma once

#include "Platform/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Reads a semicolon-separated text file for an import into a catalog: the
// first line is the header, every further line one row.
//
// Lines end with CR LF, LF or CR. A field that begins with a quotation mark
// runs to the matching closing one and may hold ";", line breaks and doubled
// quotation marks (one mark each); anywhere else a quotation mark is plain
// text. A byte order mark is skipped, and empty lines (a final line break
// included) make no row. Blanks are kept as written.
//
// A file that cannot be read, is not UTF-8 or leaves a quoted field open
// gives no header and no rows, and error() says why. Nothing read from the
// file is ever used as a path.
class CSVImporter {
public:
    // Told how far a read has come, in thousandths; answers false to stop it.
    // Called from the thread that reads.
    using Progress = std::function<bool(int permille)>;

    CSVImporter() = default;
    explicit CSVImporter(const QString& path) { initWithContentsOfURL(path); }

    // A stopped read gives no header and no rows, and cancelled() is true.
    void initWithContentsOfURL(const QString& path, const Progress& progress = {});
    // The same from text already decoded (progress from `from` to 1000).
    void initWithText(QStringView text, const Progress& progress = {}, int from = 0);
    bool cancelled() const { return m_cancelled; }

    qsizetype numberOfEntries() const { return m_entries.size(); }
    // Callers stay below numberOfEntries().
    QStringList entryAtIndex(qint32 index) const { return m_entries.at(index); }
    const QList<QStringList>& entries() const { return m_entries; }
    // The line of the file (from 1) on which each row begins.
    qint64 lineOfEntry(qint32 index) const { return m_lines.at(index); }
    // The lines of the rows that have fewer than `count` fields.
    QList<qint64> linesWithFewerFields(qsizetype count) const;

    QStringList categories() const { return m_categories; }
    void setCategories(const QStringList& categories) { m_categories = categories; }

    const std::optional<Error>& error() const { return m_error; }

    static inline const QString ErrorDomain = QStringLiteral("CSVImporter");

private:
    void clear();

    QStringList m_categories;
    QList<QStringList> m_entries;
    QList<qint64> m_lines;
    std::optional<Error> m_error;
    bool m_cancelled = false;
};
