#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Cell templates: property lists among the application's resources, one per
// cell style ("iOS" + style + ".xml"), that lay out a row or tile and say
// which value of a content item each of its views shows. The lists and the
// grid look their style up here; a style without a readable template falls
// back to its row class.
namespace CellTemplate {

// Which interpreter reads a template: they differ on a few keys (the
// "Background" bands, the local picture method, the enclosure address).
enum class Cell { List, Grid };

// "iOS<style>.xml"; a style that already starts with "iOS" is not prefixed
// again. Empty for a style that is not a plain name ([A-Za-z0-9_]+), so no
// style can reach outside the resource index.
QString fileNameForStyle(const QString& style);

// The template of a style, or nothing when the style has none: no such
// resource, a file that is no property list, or a root that is no dictionary.
// Parsed once per file version.
std::optional<QVariantMap> templateForStyle(const QString& style);

}
