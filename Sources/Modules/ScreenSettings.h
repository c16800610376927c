#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Writing a preview screen's settings back into its module's dictionary.
namespace ScreenSettings {

// The page's settings under the key; when the page gives none (it could not
// be made, as when no project is open), the ones read at load, so that
// nothing read is lost. Nothing is written when neither has any.
void put(QVariantMap& dictionary, const QString& key, const QVariantMap& page, const std::optional<QVariantMap>& read);

}
