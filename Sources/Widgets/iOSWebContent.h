#pragma once

#include "Canvas/iOSView.h"

#include <QColor>
#include <QMap>

class iOSWebContentView;

// An article on a screen of the designed app (news, blog, tweet and place
// details): a title band over a thin rule, the content below, in four
// colours. Always at x 0. Setters only store: the page is rebuilt by refresh,
// which also asks the canvas to redraw ("UpdateCanvas").
//
// The content is HTML from outside (feeds, posts, project files): it is shown
// through an allow-list of tags and attributes, and kept as given.
class iOSWebContent : public iOSView {
public:
    iOSWebContent();

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, "Title" and "Content" when set, and "Settings".
    QVariantMap dictionary() const override;
    // The four colours as six hexadecimal digits. A colour whose text did not
    // read as one is written back as that text, so the project loses nothing.
    QVariantMap settings() const override;
    // The four colours, an absent key giving its default; then refresh.
    void setSettings(const QVariantMap& settings) override;
    // Builds and shows the page, then posts "UpdateCanvas".
    void refresh() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString content() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }
    QString contentString() const { return m_contentString; }
    void setContentString(const QString& page) { m_contentString = page; }

    QColor headerTitleColor() const { return m_headerTitleColor; }
    void setHeaderTitleColor(const QColor& color);
    QColor headerBackgroundColor() const { return m_headerBackgroundColor; }
    void setHeaderBackgroundColor(const QColor& color);
    QColor contentTextColor() const { return m_contentTextColor; }
    void setContentTextColor(const QColor& color);
    QColor contentBackgroundColor() const { return m_contentBackgroundColor; }
    void setContentBackgroundColor(const QColor& color);

    iOSWebContentView* webContentView() const;

    static QString placeholderContent();

private:
    // A colour set by its setter replaces any unread text of its key.
    void storeColor(QColor& field, const QString& key, const QColor& color);

    QString m_title;
    QString m_content;
    QString m_contentString;
    QColor m_headerTitleColor;
    QColor m_headerBackgroundColor;
    QColor m_contentTextColor;
    QColor m_contentBackgroundColor;
    // Colour texts of the settings that did not read as colours, by key.
    QMap<QString, QString> m_unreadColors;
};
