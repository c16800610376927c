#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericContactFull;

// A contact page: a column of image headers, maps and contact buttons built
// from the module's ordered list of link records, which the contact inspector
// composes. Everything it shows comes from its settings; it has no data
// manager. The records are stored and drawn, never opened.
class ModuleContactFull : public OneModule {
public:
    ModuleContactFull();
    ~ModuleContactFull() override;

    QString identifier() const override { return QStringLiteral("ModuleContactFull"); }
    QString defaultPage() const override { return QStringLiteral("PageContactFull"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    // The base keys, "Links" always and "MainViewSettings" when the page gives any.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Lays the page out again from the current links.
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    // The records in display order. The inspector inserts, moves and removes
    // records here and edits them in place, then asks for a refresh.
    QVariantList& links() { return m_links; }
    const QVariantList& links() const { return m_links; }
    // Appends a copy of the record: adding one record twice gives two
    // records that are edited apart.
    void addLink(const QVariantMap& link) { m_links.append(link); }

    MyGenericContactFull* genericContact() const { return m_genericContact.get(); }

private:
    QVariantList m_links;
    std::unique_ptr<MyGenericContactFull> m_genericContact;
    // The page settings as read, written back while the page does not exist.
    std::optional<QVariantMap> m_readPageSettings;
    QVariantMap m_carried;
};
