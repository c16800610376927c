#pragma once

#include "Publish/PublishStage.h"

class PublishAppDoneController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppDoneController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishAppDone"), parent)
    {
        showResourceTitle();
    }
};
