#pragma once

#include "Modules/ArticleScreen.h"
#include "Platform/Error.h"

#include <QPointer>

class iOSToolBar;

// The article page of the news and blog modules: the web content in the
// module's article colours (when the module has them) above a tool bar,
// whose Back and Next (tags 0 and 1) show the module's article before or
// after the one shown.
class MyGenericNewsDetail : public ArticleScreen {
public:
    MyGenericNewsDetail() = default;
    ~MyGenericNewsDetail() override;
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
    // The article set is forgotten unless the module still holds it, so the
    // page shows an article of the feed as it is now.
    void forgetArticleNotHeld();
    // The feed failed: no article, and the failure over the page.
    void failedWithError(const Error& error);
    // The article step places after the one shown (Back -1, Next 1); nothing
    // past either end.
    void showNeighbour(qint32 step);

protected:
    void colorWebContent(iOSWebContent* web) const override;

private:
    iOSToolBar* toolBar() const;
    // The place of the article shown among the module's items; -1 when none.
    qint32 shownIndex() const;

    QPointer<QObject> m_toolBarClicks;
};
