#pragma once

#include "Modules/MyGenericView.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>

class OneModule;
class iOSToolBar;

// The record page of a catalog module, built from the module's detail page
// identifier as it stands at creation. It fills in no record: the page shows
// what its template holds. It keeps the page's settings and those of the
// page's tool bar ("Toolbar"), which it writes under "ToolBar".
class MyGenericCatalogRecord : public MyGenericView {
public:
    static std::unique_ptr<MyGenericCatalogRecord> make(OneModule* module);

    void initWithModule(OneModule* module);
    // Removes a message drawn over the page; the two kinds of record page do nothing.
    void refresh() override;
    void startDataManager() override { refresh(); }
    QVariantMap settings() const override;
    // The whole dictionary to the page, then "ToolBar", when there, to the tool bar.
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;
    // The module's own folder of the application's images; the page does not use it.
    QString cachePath() const;

    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    // The record the page stands for; the preview sets none.
    const QVariantMap& contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }

protected:
    MyGenericCatalogRecord() = default;
    iOSToolBar* toolBar() const;

private:
    QPointer<OneModule> m_module;
    QVariantMap m_contentItem;
};
