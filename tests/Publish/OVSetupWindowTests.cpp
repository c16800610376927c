#include "Platform/ImageView.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishStage.h"
#include "support/TestEventLoop.h"

#include <QFrame>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A stage that answers what it is told to and writes every notice it gets,
// with the wizard's index at that moment, into a shared log.
class DummyStage : public PublishStage {
public:
    DummyStage(const QString& name, QStringList& log)
        : PublishStage(name)
        , m_log(log)
    {
    }

    std::optional<bool> continueAnswer, backAnswer;
    std::optional<QString> continueTitle, backTitle;

    std::optional<QString> continueButtonTitle() const override { return continueTitle; }
    std::optional<QString> backButtonTitle() const override { return backTitle; }
    std::optional<bool> canContinue() const override { return continueAnswer; }
    std::optional<bool> canGoBack() const override { return backAnswer; }
    void setCanContinue(bool can)
    {
        continueAnswer = can;
        Q_EMIT canContinueChanged();
    }

    void willProgressToNextStage() override { note("willProgressToNextStage"); }
    void willProgressToStage() override { note("willProgressToStage"); }
    void didProgressToNextStage() override { note("didProgressToNextStage"); }
    void didProgressToStage() override { note("didProgressToStage"); }
    void willRevertToPreviousStage() override { note("willRevertToPreviousStage"); }
    void willRevertToStage() override { note("willRevertToStage"); }
    void didRevertToPreviousStage() override { note("didRevertToPreviousStage"); }
    void didRevertToStage() override { note("didRevertToStage"); }

private:
    void note(const char* notice)
    {
        const int index = setupWindow() ? setupWindow()->currentStage() : -2;
        m_log << QString("%1 %2 @%3").arg(resourceName(), QLatin1String(notice)).arg(index);
    }
    QStringList& m_log;
};

struct Wizard {
    QStringList log;
    QList<bool> endings;
    QList<DummyStage*> stages;
    std::unique_ptr<OVSetupWindow> window;

    explicit Wizard(int count, bool animates = false)
    {
        QList<QWidget*> widgets;
        for (int i = 0; i < count; ++i)
            widgets << stages.emplace_back(new DummyStage(QString(QChar('A' + i)), log));
        window.reset(OVSetupWindow::create(widgets, [this](bool finished) { endings << finished; }));
        window->setAnimates(animates);
    }
    QPushButton* next() const { return window->nextButton(); }
    QPushButton* back() const { return window->backButton(); }
};

TEST(OVSetupWindow, FramesAreConvertedFromTheBottomLeftCorner)
{
    struct Row {
        QRect given;
        int height;
        QRect expected;
    } rows[] = {
        {{145, 13, 97, 32}, 570, {145, 525, 97, 32}},
        {{148, 57, 615, 495}, 570, {148, 18, 615, 495}},
        {{-40, 60, 320, 320}, 570, {-40, 190, 320, 320}},
        {{0, 0, 600, 480}, 480, {0, 0, 600, 480}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(OVSetupWindow::flippedFrame(row.given, row.height), row.expected) << row.given.x();

    Wizard wizard(1);
    OVSetupWindow& window = *wizard.window;
    EXPECT_EQ(window.size(), QSize(780, 570));
    EXPECT_EQ(window.cancelButton()->geometry(), QRect(145, 525, 97, 32));
    EXPECT_EQ(window.backButton()->geometry(), QRect(572, 525, 97, 32));
    EXPECT_EQ(window.nextButton()->geometry(), QRect(669, 525, 97, 32));
    EXPECT_EQ(window.imageView()->geometry(), QRect(-40, 190, 320, 320));
    EXPECT_EQ(window.contentBox()->geometry(), QRect(148, 18, 615, 495));
    EXPECT_EQ(wizard.stages[0]->size(), QSize(600, 480));
    EXPECT_EQ(window.cancelButton()->text(), "Cancel");

    // The background picture fills the faint view with its proportions kept.
    window.setBackgroundImage(Image(QImage(512, 256, QImage::Format_ARGB32)));
    EXPECT_EQ(window.imageView()->imageRect(), QRectF(0, 80, 320, 160));
}

TEST(OVSetupWindow, NothingToShowOrNoOneToTellGivesNoWindow)
{
    EXPECT_EQ(OVSetupWindow::create({}, [](bool) {}), nullptr);
    QPointer<QWidget> stage = new QWidget;
    EXPECT_EQ(OVSetupWindow::create({stage}, {}), nullptr);
    EXPECT_FALSE(stage) << "the stages it took over are not leaked";
}

TEST(OVSetupWindow, ButtonsFollowTheStageOnShow)
{
    Wizard wizard(3);
    DummyStage& a = *wizard.stages[0];
    DummyStage& b = *wizard.stages[1];
    a.backAnswer = true;
    a.continueTitle = "Sign in";
    wizard.window->recalculateButtonEnabledStates();
    wizard.window->resetButtonTitles();
    wizard.window->show();

    // The first stage never goes back, whatever it answers.
    EXPECT_FALSE(wizard.back()->isEnabled());
    wizard.window->revertToPreviousStage();
    EXPECT_EQ(wizard.window->currentStage(), 0);
    EXPECT_TRUE(wizard.next()->isEnabled()) << "a stage that does not answer lets Continue on";
    EXPECT_EQ(wizard.next()->text(), "Sign in");
    EXPECT_EQ(wizard.back()->text(), "Back");

    // Continue follows the answer and its announced changes; Return does nothing while it is off.
    a.setCanContinue(false);
    EXPECT_FALSE(wizard.next()->isEnabled());
    QTest::keyClick(wizard.window.get(), Qt::Key_Return);
    EXPECT_EQ(wizard.window->currentStage(), 0);
    a.setCanContinue(true);
    QTest::keyClick(wizard.window.get(), Qt::Key_Return);
    EXPECT_EQ(wizard.window->currentStage(), 1);

    // The next stage's titles fall back to the usual ones; Back is on.
    EXPECT_EQ(wizard.next()->text(), "Continue");
    EXPECT_TRUE(wizard.back()->isEnabled());
    b.backAnswer = false;
    b.backTitle = "Sign out";
    b.continueTitle = "Send";
    wizard.window->recalculateButtonEnabledStates();
    wizard.window->resetButtonTitles();
    EXPECT_FALSE(wizard.back()->isEnabled());
    EXPECT_EQ(wizard.back()->text(), "Sign out");
    EXPECT_EQ(wizard.next()->text(), "Send");

    // The stage left is no longer observed.
    a.setCanContinue(false);
    EXPECT_TRUE(wizard.next()->isEnabled());
}

TEST(OVSetupWindow, TheLastContinueFinishesOnceAndCancelEnds)
{
    {
        Wizard wizard(2);
        wizard.window->show();
        QTest::mouseClick(wizard.next(), Qt::LeftButton);
        EXPECT_TRUE(wizard.endings.isEmpty());
        QTest::mouseClick(wizard.next(), Qt::LeftButton);
        QTest::mouseClick(wizard.next(), Qt::LeftButton);
        QTest::mouseClick(wizard.window->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(wizard.endings, QList<bool>{true});
        EXPECT_EQ(wizard.window->currentStage(), 1);
        EXPECT_TRUE(wizard.stages[1]->isVisible()) << "the last stage stays on show";
    }
    for (bool escape : {false, true}) {
        Wizard wizard(2);
        wizard.window->show();
        if (escape)
            QTest::keyClick(wizard.window.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(wizard.window->cancelButton(), Qt::LeftButton);
        wizard.window->next();
        EXPECT_EQ(wizard.endings, QList<bool>{false}) << escape;
        EXPECT_EQ(wizard.window->currentStage(), 0);
    }
}

TEST(OVSetupWindow, NoticesComeInOrderWithAndWithoutSlide)
{
    Wizard still(2);
    EXPECT_EQ(still.log, (QStringList{"A willProgressToStage @-1", "A didProgressToStage @-1"}))
        << "the first stage is shown at creation, without a slide";
    still.log.clear();
    still.window->next();
    still.window->back();
    // Without a slide the after-step runs before the index moves.
    EXPECT_EQ(still.log, (QStringList{"A willProgressToNextStage @0", "B willProgressToStage @0",
                                      "A didProgressToNextStage @0", "B didProgressToStage @0",
                                      "B willRevertToPreviousStage @1", "A willRevertToStage @1",
                                      "B didRevertToPreviousStage @1", "A didRevertToStage @1"}));

    // With a slide the index moves at once and the did-notices wait for its end.
    Wizard sliding(2, true);
    sliding.log.clear();
    sliding.window->show();
    sliding.window->next();
    EXPECT_EQ(sliding.window->currentStage(), 1);
    EXPECT_EQ(sliding.log, (QStringList{"A willProgressToNextStage @0", "B willProgressToStage @0"}));
    EXPECT_EQ(sliding.stages[1]->pos(), QPoint(600, 0)) << "the new stage comes in from the right";
    ASSERT_TRUE(waitUntil([&] { return sliding.log.size() == 4; }, 2000));
    EXPECT_EQ(sliding.log.mid(2), (QStringList{"A didProgressToNextStage @1", "B didProgressToStage @1"}));
    EXPECT_EQ(sliding.stages[1]->pos(), QPoint(0, 0));
    EXPECT_FALSE(sliding.stages[0]->isVisible());

    // A move made during a slide ends that slide first.
    sliding.log.clear();
    sliding.window->back();
    sliding.window->next();
    EXPECT_EQ(sliding.log.mid(0, 4), (QStringList{"B willRevertToPreviousStage @1", "A willRevertToStage @1",
                                                  "B didRevertToPreviousStage @0", "A didRevertToStage @0"}));
}

TEST(OVSetupWindow, ShiftSlowsTheSlideToThreeSeconds)
{
    for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        Wizard wizard(2, true);
        wizard.window->show();
        QTest::mouseClick(wizard.next(), Qt::LeftButton, modifier);
        auto* slide = wizard.window->findChild<QParallelAnimationGroup*>();
        ASSERT_TRUE(slide);
        EXPECT_EQ(slide->duration(), modifier == Qt::ShiftModifier ? 3000 : 250);
    }
}

TEST(OVSetupWindow, StagesAddedLaterGoAfterTheCurrentOrLast)
{
    Wizard wizard(2);
    QStringList log;
    auto* inserted = new DummyStage("X", log);
    auto* final = new DummyStage("Z", log);
    wizard.window->addFinalViewController(final);
    wizard.window->addNextViewController(inserted);
    EXPECT_EQ(wizard.window->viewControllers(),
              (QList<QWidget*>{wizard.stages[0], inserted, wizard.stages[1], final}));
    EXPECT_EQ(inserted->setupWindow(), wizard.window.get());
    wizard.window->setFunnelsRepresentedObjects(true);
    wizard.stages[0]->setRepresentedObject(42);
    wizard.window->next();
    EXPECT_EQ(inserted->representedObject(), 42);
}

} // namespace
