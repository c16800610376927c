#pragma once

#include <QColor>

// The four colours a module gives its article page: the title band's text
// and background, the content's text and background. A module without them
// leaves the article page in the web content's own colours.
class ArticleColors {
public:
    virtual ~ArticleColors() = default;
    virtual QColor headerTitleColor() const = 0;
    virtual QColor headerBackgroundColor() const = 0;
    virtual QColor contentTextColor() const = 0;
    virtual QColor contentBackgroundColor() const = 0;
};
