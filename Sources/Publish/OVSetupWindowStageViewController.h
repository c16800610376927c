#pragma once

#include <QString>
#include <optional>

class OVSetupWindow;

// What the wizard asks of a stage. Every member is optional: a stage answers
// the questions it overrides, and std::nullopt stands for "does not answer",
// which the wizard reads as the default (Continue and Back enabled, their
// usual titles). The notices tell a stage around each move; none is needed.
class OVSetupWindowStageViewController {
public:
    virtual ~OVSetupWindowStageViewController() = default;

    // Given to every stage when the wizard takes it; the stage holds the
    // window without owning it and moves the wizard through it.
    virtual void setSetupWindow(OVSetupWindow*) {}

    virtual std::optional<QString> continueButtonTitle() const { return std::nullopt; }
    virtual std::optional<QString> backButtonTitle() const { return std::nullopt; }
    virtual std::optional<bool> canContinue() const { return std::nullopt; }
    virtual std::optional<bool> canGoBack() const { return std::nullopt; }

    // A forward move: the stage left, then the stage entered.
    virtual void willProgressToNextStage() {}
    virtual void willProgressToStage() {}
    virtual void didProgressToNextStage() {}
    virtual void didProgressToStage() {}
    // A backward move, the same way round.
    virtual void willRevertToPreviousStage() {}
    virtual void willRevertToStage() {}
    virtual void didRevertToPreviousStage() {}
    virtual void didRevertToStage() {}
};
