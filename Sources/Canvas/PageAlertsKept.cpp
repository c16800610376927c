/*
 * Records each made screen's page alert, text and kind, when built, and sets each back on its page
 * through setAlertMessage when destroyed, so alerts a redraw removes in between return.
 */
#include "Canvas/PageAlertsKept.h"

#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"

PageAlertsKept::PageAlertsKept(const OneProject* project)
{
    if (!project)
        return;
    for (BasicView* screen : project->basicViews()) {
        if (!screen->isMade()) // no alert said on it yet
            continue;
        // Screens whose canvas root is no iOSSimpleView have no page alert and are skipped.
        auto* page = screen->canvas() ? dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem()) : nullptr;
        if (page && page->alertOverlayView() && !page->alertOverlayView()->message().isEmpty())
            m_said.insert(page, {page->alertOverlayView()->message(), page->alertOverlayView()->kind()});
    }
}

PageAlertsKept::~PageAlertsKept()
{
    // Pages are kept as raw pointers, so each must still exist when this runs.
    for (auto page = m_said.cbegin(); page != m_said.cend(); ++page)
        page.key()->setAlertMessage(page.value().first, page.value().second);
}
