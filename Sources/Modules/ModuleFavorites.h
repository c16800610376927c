#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericList;

// The app user's favourite news articles. In the designer it has no feed: it
// keeps the choice of its list page, makes an article detail page, and
// answers five sample items so the list shows what favourites will look like.
class ModuleFavorites : public OneModule {
public:
    ModuleFavorites();
    ~ModuleFavorites() override;
    QString identifier() const override { return QStringLiteral("ModuleFavorites"); }
    QString defaultPage() const override { return QStringLiteral("PageFavorites"); }

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    // 0: "PageFavorites", 1: "PageFavorites_2"; other values change nothing.
    qint32 templateType() const override;
    void setTemplateType(qint32 type) override;
    void setPageTemplate(const QString& pageIdentifier) override;

    qint64 numberOfSourceItems() const override { return 5; }
    QVariantMap itemSourceAtIndex(qint32 index) const override;
    // The favourites list page, whatever the index: the list of sample items.
    QString pageAtIndex(qint32 index) const override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    QString pageDetails() const { return m_pageDetails; }
    void setPageDetails(const QString& uuid) { m_pageDetails = uuid; }

private:
    QString m_pageDetails;
    std::shared_ptr<MyGenericList> m_list;
};
