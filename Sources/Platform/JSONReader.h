#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Reads a JSON text straight into the QVariant tree that
// QJsonDocument::toVariant() gives (QVariantMap, QVariantList, QString,
// qint64 for integers, double, bool, a null QVariant of nullptr), without
// the document in between: a 31 MB answer read through QJsonDocument held
// the text, the document and the tree at once, over twenty times the text.
// Keys repeated across objects share one string.
//
// Only plain, well-formed texts are read here; anything else (a fault, a
// number or an escape outside the common forms) goes to QJsonDocument, so
// what is accepted, how it reads and the message of a fault stay Qt's.
class JSONReader {
public:
    static std::optional<QVariant> read(const QByteArray& text, QString* error = nullptr);
};
