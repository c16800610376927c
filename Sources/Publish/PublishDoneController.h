#pragma once

#include "Publish/PublishStage.h"

class PublishDoneController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishDoneController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishDone"), parent)
    {
        showResourceTitle();
    }
};
