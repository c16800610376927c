#pragma once

#include "Publish/PublishStage.h"

// The last stage of its flow: says what happens next; its Continue reads
// "Done" and ends the wizard, and there is no way back.
class PublishAppDoneController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppDoneController(QWidget* parent = nullptr);

    std::optional<QString> continueButtonTitle() const override { return QStringLiteral("Done"); }
    std::optional<bool> canGoBack() const override { return false; }
};
