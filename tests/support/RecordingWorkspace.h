#pragma once

#include "Design/AppDesignController.h"

#include <QStringList>

// The design workspace, made last so that it is the shared one, recording the
// redraws the inspectors ask of it (prefixed "workspace ") instead of redrawing.
class RecordingWorkspace : public AppDesignController {
public:
    explicit RecordingWorkspace(QStringList& log)
        : m_log(log)
    {
    }
    void refreshDisplayNewFeature() override { m_log << "workspace refreshDisplayNewFeature"; }
    void refreshDisplayNewPage() override { m_log << "workspace refreshDisplayNewPage"; }
    void setSelectedPage(qint32 page) override
    {
        m_log << QString("workspace setSelectedPage %1").arg(page);
        AppDesignController::setSelectedPage(page);
    }

private:
    QStringList& m_log;
};
