#pragma once

#include "Publish/PublishStage.h"

#include <QList>
#include <QPointer>

class PublishAppNotCompleteCellView;
class QTableWidget;
class TemplateManager;

// The check list shown before publishing to the app stores: the app's name,
// icon and splash screens, always, then a red row for every module that
// fails its own check, with its error message (or its warning when it has
// none). A wizard that shows it holds it alone, because a check failed: its
// Continue stays disabled and the user leaves with Cancel.
class PublishAppNotCompleteController : public PublishStage {
    Q_OBJECT
public:
    explicit PublishAppNotCompleteController(QWidget* parent = nullptr);

    // Fills the list from the manager (the open project's when none is
    // given) and answers whether every check passed. Asked once.
    bool buildTable(const TemplateManager* manager = nullptr);
    std::optional<bool> canContinue() const override { return m_canContinue; }

    const QList<QPointer<PublishAppNotCompleteCellView>>& messages() const { return m_messages; }
    QTableWidget* oMissingAssets() const { return m_oMissingAssets; }

private:
    void appendRow(const QString& title, bool valid);

    QTableWidget* m_oMissingAssets = nullptr;
    QList<QPointer<PublishAppNotCompleteCellView>> m_messages;
    bool m_canContinue = false;
};
