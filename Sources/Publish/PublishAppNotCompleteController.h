#pragma once

#include "Publish/PublishStage.h"

#include <QList>

class QListWidget;
class TemplateManager;

// The check list shown before publishing to the app stores: the app's name,
// icon and splash screens, then every module that fails its own check, with
// its error message (or its warning when it has none).
class PublishAppNotCompleteController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppNotCompleteController(QWidget* parent = nullptr);

    struct Check {
        QString text;
        bool ok;
    };

    // Fills the list from the manager (the open project's when none is
    // given) and answers whether the app may continue.
    bool buildTable(const TemplateManager* manager = nullptr);
    std::optional<bool> canContinue() const override { return m_canContinue; }
    const QList<Check>& checks() const { return m_checks; }

private:
    QListWidget* m_list = nullptr;
    QList<Check> m_checks;
    bool m_canContinue = false;
};
