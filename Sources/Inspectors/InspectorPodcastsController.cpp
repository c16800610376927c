/*
 * Shows the podcast module's feed address in the inherited single text field. On the field's
 * action, it stores the typed text and restarts the module's data manager. A module of another
 * kind empties the field and ignores edits.
 */
#include "Inspectors/InspectorPodcastsController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModulePodcasts.h"

#include <QLineEdit>

InspectorPodcastsController::InspectorPodcastsController()
    : InspectorSimpleTextController(QStringLiteral("InspectorPodcasts"), "INSPECTOR_PODCAST_URL",
                                    QStringLiteral("RSSFeed"))
{
    InspectorLayout::shared<InspectorPodcastsController>() = this;
}

InspectorPodcastsController* InspectorPodcastsController::sharedController()
{
    return InspectorLayout::sharedController<InspectorPodcastsController>();
}

void InspectorPodcastsController::setItem(OneModule* module)
{
    setModule(module);
    const auto* podcasts = dynamic_cast<ModulePodcasts*>(module);
    m_field->setText(podcasts ? podcasts->podcastURL() : QString());
}

void InspectorPodcastsController::changeRSSFeed()
{
    auto* podcasts = dynamic_cast<ModulePodcasts*>(m_module.data());
    if (!podcasts)
        return;
    podcasts->setPodcastURL(InspectorLayout::typedText(m_field));
    podcasts->restartDataManager();
}
