#include "Publish/PublishAppNotCompleteController.h"

#include "App/TemplateManager.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"
#include "Publish/PublishAppNotCompleteCellView.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 48;

}

PublishAppNotCompleteController::PublishAppNotCompleteController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishAppNotComplete"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(stageHeading(Localized(QStringLiteral("PublishAppNotComplete"))));
    m_oMissingAssets = new QTableWidget(0, 1, this);
    m_oMissingAssets->horizontalHeader()->hide();
    m_oMissingAssets->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_oMissingAssets->verticalHeader()->hide();
    m_oMissingAssets->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_oMissingAssets->setShowGrid(false);
    m_oMissingAssets->setSelectionMode(QAbstractItemView::NoSelection);
    m_oMissingAssets->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_oMissingAssets, 1);
}

void PublishAppNotCompleteController::appendRow(const QString& title, bool valid)
{
    auto* row = new PublishAppNotCompleteCellView(QRectF(0, 0, 200, kRowHeight));
    row->setTitle(title);
    row->setValid(valid);
    row->setAutoresizingMask(View::WidthSizable);
    const int index = m_oMissingAssets->rowCount();
    m_oMissingAssets->insertRow(index);
    m_oMissingAssets->setRowHeight(index, kRowHeight);
    m_oMissingAssets->setCellWidget(index, 0, row);
    m_messages.append(row);
    if (!valid)
        m_canContinue = false;
}

bool PublishAppNotCompleteController::buildTable(const TemplateManager* manager)
{
    if (const WorkspaceLink* window = WorkspaceLink::shared(); !manager && window)
        manager = window->templateManager();
    m_canContinue = manager != nullptr;
    if (!manager)
        return false;
    appendRow(manager->appNameMessage(), manager->appNameAvailable());
    appendRow(manager->iconMessage(), manager->iconAvailable());
    appendRow(manager->splashscreensMessage(), manager->splashscreensAvailable());
    for (const OneModulePtr& module : *manager->modules()) {
        if (module->isModuleOK())
            continue;
        const QString error = module->moduleErrorMessage();
        appendRow(error.isEmpty() ? module->moduleWarningMessage() : error, false);
    }
    return m_canContinue;
}
