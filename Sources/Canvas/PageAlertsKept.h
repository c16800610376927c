#pragma once

#include "Canvas/OverlayAlertView.h"

#include <QHash>
#include <QString>

#include <utility>

class OneProject;
class iOSSimpleView;

// What the pages of a project say over themselves about a failed fetch, put
// back when this goes out of scope. A redraw (a module chosen, a device
// switch) removes a page's alert, yet nothing was fetched again, so the
// reason still holds until the fetch's next answer.
class PageAlertsKept {
public:
    explicit PageAlertsKept(const OneProject* project);
    ~PageAlertsKept();
    PageAlertsKept(const PageAlertsKept&) = delete;
    PageAlertsKept& operator=(const PageAlertsKept&) = delete;

private:
    QHash<iOSSimpleView*, std::pair<QString, OverlayAlertView::Kind>> m_said;
};
