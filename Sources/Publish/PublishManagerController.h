#pragma once

#include "Publish/PublishStage.h"

class PublishManagerController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishManagerController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishManager"), parent)
    {
    }
};
