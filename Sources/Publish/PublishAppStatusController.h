#pragma once

#include "Publish/PublishStage.h"

class PublishAppStatusController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppStatusController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishAppStatus"), parent)
    {
    }
};
