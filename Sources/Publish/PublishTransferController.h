#pragma once

#include "Publish/PublishStage.h"

class PublishTransferController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishTransferController(QWidget* parent = nullptr)
        : PublishStage(QStringLiteral("PublishTransfer"), parent)
    {
        showResourceTitle();
    }
};
