#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "MainWindowTestSupport.h"
#include "Platform/UserDefaults.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Panels whose question about unsaved changes stays up until the test
// answers it, as the window's sheet does until the user clicks.
class HeldQuestionPanels : public ScriptedPanels {
public:
    HeldQuestionPanels(Script& script, std::function<void(SaveChanges)>& held)
        : ScriptedPanels(script)
        , m_script(script)
        , m_held(held)
    {
    }
    void askToSaveChanges(QWidget*, const QString& name, std::function<void(SaveChanges)> done) override
    {
        m_script.record.questions << name;
        m_held = std::move(done);
    }

private:
    Script& m_script;
    std::function<void(SaveChanges)>& m_held;
};

class HandOverTest : public MainWindowTest {};

// A later launch names a saved project while the question of the last
// window's Close is up: it is told the program waits for an answer and is
// not taken; once the user answers Don't Save and the window has closed, the
// launch that goes on trying is taken, and its project opens, once, with no
// second question about the project the user has just let go; it is the
// project the next start reopens.
TEST_F(HandOverTest, AProjectHandedOverDuringTheCloseQuestionOpensOnceItIsAnswered)
{
    const QString other = savedProject("Other");
    newProject();
    ASSERT_TRUE(waitUntil([&] { return !window->progressOverlay() && started(); }, kLongWaitMs));
    manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
    refresh();
    ASSERT_TRUE(marked());

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    const QString name = dir.filePath("orvalis.socket");
    SingleInstance program(name);
    ASSERT_TRUE(program.listen());
    delegate.takeHandOvers(program);
    std::function<void(MainWindowPanels::SaveChanges)> held;
    window->setPanels(std::make_unique<HeldQuestionPanels>(script, held));
    script.record.questions.clear();

    UserDefaults::standardUserDefaults().setObject(dir.filePath("Before"), "DefaultLastProjectOpenedPath");
    window->window()->close();
    ASSERT_TRUE(held) << "no question at Close";
    const QStringList requests{QFileInfo(other + ".bundle").canonicalFilePath()};
    std::atomic<int> first{-1};
    std::atomic<int> launched{-1};
    std::thread launch([&] {
        SingleInstance later(name);
        first = int(later.launch(requests, 3000));
        launched = int(later.launch(requests, kLongWaitMs));
    });
    EXPECT_TRUE(waitUntil([&] { return first >= 0; }, kLongWaitMs));
    EXPECT_EQ(first, int(SingleInstance::Launch::WaitingForAnswer));

    std::exchange(held, nullptr)(MainWindowPanels::SaveChanges::Discard);
    // The window closes a turn later: a launch arriving meanwhile still waits.
    EXPECT_TRUE(window->oneProject() && delegate.waitsForAnswer(requests)) << "taken before the window closed";
    const bool ended = waitUntil([&] { return launched >= 0; }, kLongWaitMs + 5000);
    launch.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(launched, int(SingleInstance::Launch::HandedOver));
    EXPECT_TRUE(waitUntil([&] { return window->oneProject() && !window->progressOverlay() && started(); }, kLongWaitMs));
    EXPECT_TRUE(runPostedCalls(kLongWaitMs));
    ASSERT_TRUE(window->oneProject());
    EXPECT_EQ(window->oneProject()->savePath(), QFileInfo(other + ".bundle").canonicalFilePath().chopped(7));
    EXPECT_TRUE(window->window()->isVisible()) << "the window closed under the opened project";
    EXPECT_EQ(script.record.questions.size(), 1) << "asked again about the project let go";
    EXPECT_FALSE(held);
    EXPECT_TRUE(script.record.alerts.isEmpty());
    EXPECT_EQ(OrvAppDelegate::lastProjectPath(), window->oneProject()->savePath());
}

} // namespace
