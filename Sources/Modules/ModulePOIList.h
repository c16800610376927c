#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericPOIList;
class MyGenericPOIListDetail;

// Places of interest from a table of the project's catalog database, named
// by "TableName": a list page of its records and a place page. Nothing is
// fetched; the list looks its table up at every restart.
class ModulePOIList : public OneModule {
public:
    ModulePOIList();
    ~ModulePOIList() override;

    QString identifier() const override { return QStringLiteral("ModulePOIList"); }
    QString defaultPage() const override { return QStringLiteral("PagePOIList"); }
    qint32 numberOfPages() const override { return 2; }
    // The list page, then the place page.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void setCellClass(const QString& cellClass) override;
    // The list looks its table up again and redraws.
    void restartDataManager() override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericPOIList* genericPOIList() const { return m_genericPOIList.get(); }
    MyGenericPOIListDetail* genericPOIListDetail() const { return m_genericPOIListDetail.get(); }

private:
    std::shared_ptr<MyGenericPOIList> m_genericPOIList;
    std::unique_ptr<MyGenericPOIListDetail> m_genericPOIListDetail;
    std::optional<QVariantMap> m_readPageSettings;
    QVariantMap m_carried;
};
