#pragma once

#include <QString>

// Makes HTML from outside (feed items, posts, project files) safe to show:
// only an allow-list of formatting tags and attributes is written back.
//
// - script, style, iframe, object, embed, svg, math, template, noscript and
//   the like go with everything inside them;
// - any other unknown tag goes, its text stays;
// - attributes are kept only from a short list; none starting with "on";
// - href and src keep http and https addresses (href also mailto); any other
//   address ("javascript:", "data:", "file:", relative) drops the attribute;
// - comments, doctypes and processing instructions go.
// Kept attribute values are written again, quoted and escaped, so what the
// engine reads is what was checked here.
namespace HTMLSanitizer {

QString sanitizedHTML(const QString& html);

}
