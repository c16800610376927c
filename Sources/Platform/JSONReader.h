#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Reads a JSON text straight into the QVariant tree that
// QJsonDocument::toVariant() gives (QVariantMap, QVariantList, QString,
// qint64 for every number whose value is a whole number that fits, however it
// is written, double for the others, bool, a null QVariant of nullptr), without
// the document in between: a 31 MB answer read through QJsonDocument held
// the text, the document and the tree at once, over twenty times the text.
// Keys repeated across objects share one string.
//
// A value outside the common forms (a surrogate escape, a noncharacter, a
// number out of a double's range) is read by QJsonDocument on its own, and a
// text with a fault goes to it whole, so what is accepted, how it reads and
// the message of a fault stay Qt's.
class JSONReader {
public:
    static std::optional<QVariant> read(const QByteArray& text, QString* error = nullptr);
};
