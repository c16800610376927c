#pragma once

#include "Modules/ArticleScreen.h"

class iOSToolBar;

// The article page of the news and blog modules: the web content in the
// module's article colours (when the module has them) above a tool bar.
class MyGenericNewsDetail : public ArticleScreen {
public:
    MyGenericNewsDetail() = default;
    // Makes the page "PageNewsDetail".
    void initWithModule(OneModule* module);

    // Also the tool bar's settings under "ToolBar" (the control is "Toolbar").
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // The theme to the page and to its tool bar.
    void applyTheme(const QVariantMap& theme) override;

    // The module's cache folder.
    QString cachePath() const;

    QVariantMap article() const { return m_item; }
    void setArticle(const QVariantMap& article) { m_item = article; }

protected:
    void colorWebContent(iOSWebContent* web) const override;

private:
    iOSToolBar* toolBar() const;
};
