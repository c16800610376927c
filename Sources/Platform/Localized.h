#pragma once

#include <QString>

// The user-facing text for a key, from the string tables in Resources/Strings
// (JSON objects of key to English text, one file per area). A missing key
// gives the key itself.
QString Localized(const QString& key);

// Forgets the loaded tables (after the resource folder changed).
void reloadLocalizedStrings();
