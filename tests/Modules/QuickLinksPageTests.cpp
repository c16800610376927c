/*
 * Tests the quick-links module, which is built from a settings map by createModule. Its saved link
 * records are merged with the eight defaults: saved records come first, in saved order, and the
 * remaining defaults follow without repeats. Only the active records become source rows, and those
 * rows also fill the first page's list. The helpers build the module, read back every record's
 * title, and make one link record.
 */
#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "Lists/iOSListBase.h"
#include "Modules/ModuleQuickLinks.h"

namespace {

using QuickLinksPage = OpenProject;

// Extra keys are inserted after the identifier and UUID, so they can override either one. If the
// created module is not a ModuleQuickLinks, the cast gives null, which is why each test asserts on
// the result.
std::shared_ptr<ModuleQuickLinks> quickLinks(const QVariantMap& extra = {})
{
    QVariantMap settings{{"identifier", "ModuleQuickLinks"}, {"UUID", "links"}};
    settings.insert(extra);
    return std::dynamic_pointer_cast<ModuleQuickLinks>(std::shared_ptr<OneModule>(createModule(settings)));
}

// Walks every record, inactive ones included, in the order the module keeps them. This is the
// merged order, not the row order.
QStringList titles(const ModuleQuickLinks& module)
{
    QStringList list;
    for (qint32 i = 0; i < module.numberOfQuickLinks(); ++i)
        list.append(module.quickLinkAtIndex(i).value("Title").toString());
    return list;
}

// Only the title and the Active flag differ between records. The image and link are fixed, because
// the tests compare titles alone.
QVariantMap link(const char* title, bool active)
{
    return {{"Title", title}, {"Image", "QuickLinksWeb.png"}, {"Link", "x"}, {"Active", active}};
}

TEST_F(QuickLinksPage, SavedLinksMergeWithTheDefaultsAndOnlyActiveOnesAreRows)
{
    const QStringList defaults{"Mail", "Internet", "Facebook", "Twitter", "Instagram", "Pinterest", "Google Plus", "LinkedIn"};
    struct Row {
        const char* name;
        std::optional<QVariantList> saved;
        QStringList order;
        qint64 rows;
    };
    // Traces of the merge. In "twitter off, mail", the saved Twitter (inactive) and Mail lead, and
    // the six defaults not yet present follow, giving 8 records of which 7 are active. In "a blog
    // stays in place", the unknown Blog keeps first place, Mail is not repeated, and all 9 records
    // are active rows.
    const Row rows[] = {
        {"none saved", std::nullopt, defaults, 8},
        {"twitter off, mail",
         QVariantList{link("Twitter", false), link("Mail", true)},
         {"Twitter", "Mail", "Internet", "Facebook", "Instagram", "Pinterest", "Google Plus", "LinkedIn"},
         7},
        {"a blog stays in place",
         QVariantList{link("Blog", true), link("Mail", true)},
         QStringList{"Blog"} + defaults,
         9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto module = row.saved ? quickLinks({{"QuickLinks", *row.saved}}) : quickLinks();
        ASSERT_TRUE(module);
        EXPECT_EQ(titles(*module), row.order);
        EXPECT_EQ(module->numberOfSourceItems(), row.rows);
        // The list is found on the module's first page under the identifier "ListNews".
        auto* list = dynamic_cast<iOSListBase*>(project.viewWithUUID(module->pageAtIndex(0))->viewWithIdentifier("ListNews"));
        ASSERT_TRUE(list);
        // The list is capped at seven lines. The 8-row and 9-row cases both show 7, and the 7-row
        // case shows all 7.
        EXPECT_EQ(list->numberOfLines(), std::min<qint64>(row.rows, 7)) << "the list shows up to its row count";
        // Every record is written back, inactive ones included.
        EXPECT_EQ(module->settings().value("QuickLinks").toList().size(), row.order.size());
    }
}

// Eight saved records L0 to L7 are active only at 0, 3 and 5. The eight defaults are appended
// after them, Mail first at index 8.
TEST_F(QuickLinksPage, ActiveLinksAreCountedInOrder)
{
    QVariantList saved;
    for (int i = 0; i < 8; ++i)
        saved.append(link(qPrintable(QStringLiteral("L%1").arg(i)), i == 0 || i == 3 || i == 5));
    auto module = quickLinks({{"QuickLinks", saved}});
    // Once Mail is gone, the active rows run L0, L3, L5, then Internet. So source rows 1 to 3 are
    // L3, L5 and Internet, and an index past the end gives an empty map.
    module->removeObjectAtIndex(8); // the appended Mail goes: the first default row is Internet
    EXPECT_EQ(module->itemSourceAtIndex(1).value("Title"), QVariant("L3"));
    EXPECT_EQ(module->itemSourceAtIndex(2).value("Title"), QVariant("L5"));
    EXPECT_EQ(module->itemSourceAtIndex(3).value("Title"), QVariant("Internet"));
    EXPECT_TRUE(module->itemSourceAtIndex(99).isEmpty());
}

}
