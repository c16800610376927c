#include "App/ModuleClasses.h"
#include "App/OneModule.h"
#include "ScreenFixture.h"
#include "support/MakerHostsNowhere.h"

// The unsaved-changes check compares the modules' settings: a module shown in
// the preview for the first time must read back as it did before, or merely
// selecting it marks the project unsaved.
class FirstDisplay : public OpenProject {};

TEST_F(FirstDisplay, ChangesNothingInAnyKindsSettings)
{
    // Every kind, the Twitter module among them, which asks the maker's store as it loads.
    const MakerHostsNowhere hosts;
    const QStringList kinds = moduleClasses().names();
    ASSERT_GT(kinds.size(), 20);
    for (const QString& kind : kinds) {
        const auto module = createModule({{"identifier", kind}, {"UUID", "UUID-" + kind + "_1"}, {"Title", "Probe"}});
        ASSERT_TRUE(module) << kind.toStdString();
        const QVariantMap before = module->settings();
        module->refresh();
        const QVariantMap after = module->settings();
        QStringList changed;
        for (const QString& key : before.keys() + after.keys()) {
            if (before.value(key) != after.value(key) && !changed.contains(key))
                changed.append(key);
        }
        EXPECT_TRUE(changed.isEmpty()) << kind.toStdString() << ": " << changed.join(", ").toStdString();
    }
}
