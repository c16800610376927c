#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <sys/types.h>

// Property lists as QVariant trees: dict = QVariantMap, array = QVariantList,
// string = QString, integer = qint64, real = double, boolean = bool,
// date = QDateTime (UTC), data = QByteArray. Integers, reals and booleans keep
// their type through a read and a write.
namespace PropertyList {

// A dictionary whose keys keep an order of their own: a file's order when
// read with KeyOrder::File, and the order the writer follows. Each key is
// listed once; values are found in `values`.
struct OrderedDictionary {
    QStringList keys;
    QVariantMap values;
};

// Dictionaries come out as QVariantMap (sorted keys) or, with File, as
// OrderedDictionary in the order of the file. A dictionary whose keys the
// file already lists sorted stays a QVariantMap even with File: its order is
// the file's, and the thousands of records alike in a catalog take no list
// of keys each.
enum class KeyOrder { Sorted, File };

// Reads an XML or binary property list. On failure gives nothing and, when
// asked, a message for the user; the caller's data is never touched. A read
// that memory runs short for (the XML parser's own included) throws
// std::bad_alloc: it says nothing of the file.
std::optional<QVariant> fromData(const QByteArray& bytes, QString* error = nullptr, KeyOrder order = KeyOrder::Sorted);
// Reads every byte the file holds, then parses them. notReached, when given,
// tells whether the failure was the file's bytes that could not all be had
// (not opened: permissions, a directory; an I/O error part-way; the file
// shortened, grown or replaced while it was read): such a file says nothing
// of what it holds.
std::optional<QVariant> read(const QString& path, QString* error = nullptr, KeyOrder order = KeyOrder::Sorted,
                             bool* notReached = nullptr);

// Every byte the file holds, taken as read() takes them, for a file that is
// no property list; nothing, and why, in read()'s words, when they could not
// all be had.
std::optional<QByteArray> readBytes(const QString& path, QString* error = nullptr);

// The call read() takes a file's bytes with: ::read, or the one given here,
// in its place, for every read until nullptr puts ::read back. Tests give one
// that fails or finds the file changed part-way, as a failing disk or
// another program does.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t size);
void setReadCall(ReadCall call);

// A failure's message of fromData() or read() as a clause that follows other
// words: "the file is not a valid property list".
QString clause(const QString& message);

// What a file is read for: what is made of its tree, beside the tree,
// differs, and so does the room the read takes.
enum class ReadFor { Catalogs, Shop };

// Whether a limit on the address space leaves room to read the file and make
// what it holds: at the peak, some three times its size (as measured for
// each kind), and the worker's own room when the read runs on one. A read
// begun without that room takes what the window's thread needs to draw
// meanwhile, and Qt's drawing cannot recover when it finds none: such a read
// is not begun.
bool roomToRead(const QString& path, ReadFor what);

// The value as an OrderedDictionary when it holds one, else nothing.
const OrderedDictionary* orderedDictionary(const QVariant& value);
// Every OrderedDictionary in the tree turned into a plain QVariantMap.
QVariant plain(const QVariant& value);

// The Apple XML form: header, DOCTYPE, tab indentation, keys in sorted order
// (an OrderedDictionary's in its own order).
QByteArray toXml(const QVariant& root);

// Writes the XML form atomically: the old file stays whole when the write fails.
bool write(const QVariant& root, const QString& path, QString* error = nullptr);

}

Q_DECLARE_METATYPE(PropertyList::OrderedDictionary)
