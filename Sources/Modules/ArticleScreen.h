#pragma once

#include "App/OneModule.h"
#include "Modules/MyGenericView.h"

#include <QPointer>


class iOSWebContent;

// What the article pages share: a page whose "WebContent" shows one item's
// title and HTML description under the module's title. The item's HTML only
// ever reaches the web content control, which shows it through its allow-list.
class ArticleScreen : public MyGenericView {
public:
    // The page's own settings and the web content's under "WebContent", when it gives any.
    QVariantMap settings() const override;
    // The whole dictionary to the page, then "WebContent", when it is a dictionary, to the web content.
    void setSettings(const QVariantMap& settings) override;
    // The item's title, date, picture and content to the web content, under
    // the module's title.
    void refresh() override;
    // The item set, else the module's first, else none.
    QVariantMap shownItem() const;
    // The item's date and picture (its address: the page loads it) above its HTML description.
    static QString articleContent(const QVariantMap& item);

    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

protected:
    ArticleScreen() = default;
    void initWithPage(OneModule* module, const QString& pageIdentifier);
    iOSWebContent* webContent() const;
    // The web content's colours before it is drawn; the base keeps its own.
    virtual void colorWebContent(iOSWebContent* web) const {}

    QVariantMap m_item;

private:
    QPointer<OneModule> m_module;
};
