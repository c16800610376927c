#pragma once

#include "Publish/PublishStage.h"

class PublishLoginController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishLoginController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishLogin"), parent)
    {
    }
};
