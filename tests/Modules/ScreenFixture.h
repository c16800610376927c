#pragma once

#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/CanvasProject.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

// An open project in which preview screens make their pages.
class OpenProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    // The UUIDs of the project's pages, in creation order.
    QStringList pageUUIDs() const
    {
        QStringList uuids;
        for (const BasicView* page : project.basicViews())
            uuids.append(page->UUID());
        return uuids;
    }

    OneProject project;
};
