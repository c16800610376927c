#pragma once

#include <QString>
#include <QVariantMap>

// The HTML page of the web-content control: a title bar and a body in the
// module's colours. Every line ends with a line feed.
//
// Settings keys: "Title" (plain text, escaped into the page), "Content"
// (HTML, inserted as it is; optional), and the colours "HeaderTitleColor",
// "HeaderBackgroundColor", "ContentTextColor", "ContentBackgroundColor"
// (QColor values or hexadecimal texts). A missing title is empty, a missing
// colour writes 000000. The page is meant for a web view with scripts off,
// since the content comes from a project file.
class CustomHTMLPage {
public:
    static QString emptyPage();
    static QString htmlCode(const QVariantMap& settings);
};
