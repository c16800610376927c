#pragma once

#include "Platform/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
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
// A file that cannot be read, is not UTF-8, leaves a quoted field open or
// has a line of more than maximumFields kept fields gives no header and no
// rows, and error() says why. Memory running out during a read throws
// std::bad_alloc: no list the reader fills grows by a path that would write
// through a block it failed to get. Nothing read from the file is ever used
// as a path.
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

    // Set before a read. At most `count` rows are kept: past it the rows
    // read are let go and the rest of the file is only counted, so that a
    // file of millions of short lines costs no more than the most it may
    // give. numberOfEntries() still says how many rows the file holds.
    void setMaximumEntries(qsizetype count) { m_maximumEntries = count; }
    bool hasTooManyEntries() const { return m_numberOfEntries > m_maximumEntries; }
    // Set before a read. Of each row, the header too, only the fields of
    // these columns (from 0) are kept, the others before the last of them
    // reading as empty: a row of hundreds or millions of fields costs what is
    // used of it. By default all.
    void setKeptColumns(const QList<qsizetype>& columns);
    // The most fields one line keeps; a line of more is refused, unless only
    // some columns are kept.
    static constexpr qsizetype maximumFields = 1 << 20;

    // The rows of the file; entries() holds them unless there are too many.
    qsizetype numberOfEntries() const { return m_numberOfEntries; }
    // Callers stay below entries().size().
    QStringList entryAtIndex(qint32 index) const { return m_entries.at(index); }
    const QList<QStringList>& entries() const { return m_entries; }
    // The line of the file (from 1) on which each row begins.
    qint64 lineOfEntry(qint32 index) const { return m_lines.at(index); }
    // The lines of the rows that have fewer than `count` fields, kept or not.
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
    // How many fields each kept row has in the file.
    QList<qsizetype> m_widths;
    qsizetype m_numberOfEntries = 0;
    qsizetype m_maximumEntries = std::numeric_limits<qsizetype>::max();
    // Whether each column up to the last kept one is kept; empty: all are.
    QList<bool> m_keptColumns;
    std::optional<Error> m_error;
    bool m_cancelled = false;
};
