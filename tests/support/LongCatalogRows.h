#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of the largest catalogs, as a CSV import of long rows gives them:
// eight columns, some 500 characters, about 2 KB of the catalogs' file a
// record once imported (193 MB for 100,000 records, the most a catalog holds).
inline QList<QStringList> longCatalogRows(qint64 rows)
{
    QList<QStringList> lines;
    lines.reserve(rows);
    const QString about(380, QLatin1Char('x'));
    for (qint64 i = 0; i < rows; ++i)
        lines.append({QStringLiteral("Shop %1").arg(i), QStringLiteral("store"),
                      QStringLiteral("Open all year; closed on\r\nholidays ") + about, QStringLiteral("a,b"),
                      QStringLiteral("9-18"), QString::number(10000 + i % 90000),
                      QStringLiteral("%1 Long Street").arg(i), QStringLiteral("+33 1 23 45 67 89")});
    return lines;
}
