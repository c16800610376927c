#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericNewsDetail;
class MyGenericWordpressSearch;

// A search page for a WordPress site: a list of found posts with an article
// page behind a row. The module holds no data manager: it hands the site and
// the account to its search screen, which answers its list itself.
//
// Keys it neither reads nor writes are kept and written back.
class ModuleWordpressSearch : public OneModule {
public:
    ModuleWordpressSearch();
    ~ModuleWordpressSearch() override;

    QString identifier() const override { return QStringLiteral("ModuleWordpressSearch"); }
    QString defaultPage() const override { return QStringLiteral("PageWordpressSearch"); }
    qint32 numberOfPages() const override { return 2; }
    // 0 the search page, 1 the article page.
    QString pageAtIndex(qint32 index) const override;

    // The row styles offered for the list, and the module's among them (-1 for another).
    static const QStringList& templates();
    qint32 templateType() const override;
    void setTemplateType(qint32 type) override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    void refresh() override;
    // The site and the account to the search screen, which starts again.
    void restartDataManager() override;
    void applyTheme(const QVariantMap& theme) override;

    QString url() const { return m_url; }
    void setUrl(const QString& value) { m_url = value; }
    QString login() const { return m_login; }
    void setLogin(const QString& value) { m_login = value; }
    QString password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }

    MyGenericWordpressSearch* genericSearch() const { return m_genericSearch.get(); }
    MyGenericNewsDetail* genericNewsDetail() const { return m_genericNewsDetail.get(); }

private:
    QString m_url;
    QString m_login;
    QString m_password;
    std::shared_ptr<MyGenericWordpressSearch> m_genericSearch;
    std::unique_ptr<MyGenericNewsDetail> m_genericNewsDetail;
    std::optional<QVariantMap> m_readSearchSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    QVariantMap m_carried;
};
