#pragma once

#include "Publish/PublishStage.h"

class PublishAppLoginController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppLoginController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishAppLogin"), parent)
    {
    }
};
