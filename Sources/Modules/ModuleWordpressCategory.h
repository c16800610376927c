#pragma once

#include "Modules/WordpressModule.h"

#include <memory>
#include <optional>

class MyGenericList;
class MyGenericNewsDetail;

// The posts of one category of the app's WordPress site, as a list with an
// article page behind it. The site and account are set once for the whole
// app on the WordPress global module, which pushes them here and restarts
// the module; the module itself only chooses its category, and shows
// nothing without one.
//
// Keys it neither reads nor writes are kept and written back.
class ModuleWordpressCategory : public WordpressModule {
public:
    ModuleWordpressCategory();
    ~ModuleWordpressCategory() override;

    QString identifier() const override { return QStringLiteral("ModuleWordpressCategory"); }
    QString defaultPage() const override { return QStringLiteral("PageNews"); }
    qint32 numberOfPages() const override { return 2; }
    // 0 the list, 1 the article page.
    QString pageAtIndex(qint32 index) const override;

    // The row styles offered for the list, and the module's among them (-1 for another).
    static const QStringList& templates();
    qint32 templateType() const override;
    // The style of that index, pushed to the list; an index outside them does nothing.
    void setTemplateType(qint32 type) override;

    QVariantMap settings() const override;
    // Reads the keys, makes both screens and fetches.
    void setSettings(const QVariantMap& settings) override;

    void refresh() override;
    void restartDataManager() override { startDataManager(); }
    // The category's posts, when a category is chosen and the account is complete.
    void startDataManager() override;
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;
    void applyTheme(const QVariantMap& theme) override;
    // The site's category list, empty without one.
    QVariantList categories() const override { return wpCategories().value_or(QVariantList()); }

    using WordpressModule::dataManager;
    void dataReceived(DataManager* manager) override;
    void dataManager(DataManager* manager, const Error& error) override;

    MyGenericList* genericNews() const { return m_genericNews.get(); }
    MyGenericNewsDetail* genericNewsDetail() const { return m_genericNewsDetail.get(); }

private:
    std::shared_ptr<MyGenericList> m_genericNews;
    std::unique_ptr<MyGenericNewsDetail> m_genericNewsDetail;
    std::optional<QVariantMap> m_readNewsSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    QVariantMap m_carried;
};
