#pragma once

#include "Modules/MyGenericView.h"

#include <QPointer>
#include <QVariantMap>

class OneModule;

// The page that locates the shop ("PageStoreLocation"): it shows what its
// template holds, themed, and keeps the page's and its tool bar's settings.
class MyGenericStoreLocation : public MyGenericView {
public:
    explicit MyGenericStoreLocation(OneModule* module);

    void startDataManager() override { refresh(); }
    // The module's title in the page's header, in place of the template's.
    void refresh() override;
    // The page's settings with the tool bar's under "ToolBar" when it gives any.
    QVariantMap settings() const override;
    // The whole dictionary to the page, then its "ToolBar" to the tool bar.
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;

    // The module's folder in the application's images folder.
    QString cachePath() const;
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    // Not read: the preview shows no particular shop.
    QVariantMap contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }

private:
    QPointer<OneModule> m_module;
    QVariantMap m_contentItem;
};
