#pragma once

#include "Modules/MyGenericView.h"

#include <QVariantMap>

class OneModule;

// The place page of the places list: the web content "WebContent" titled
// with the article's title over its description, under the tool bar
// "Toolbar". Nothing chooses an article yet, so the page stays empty.
class MyGenericPOIListDetail : public MyGenericView {
public:
    // Makes the page, always "PagePOIListDetail".
    void initWithModule(OneModule* module);

    // The page's settings with the web content's under "WebContent" and the
    // tool bar's under "ToolBar", each when it gives any.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    QVariantMap article() const { return m_article; }
    void setArticle(const QVariantMap& article) { m_article = article; }

private:
    QVariantMap m_article;
};
