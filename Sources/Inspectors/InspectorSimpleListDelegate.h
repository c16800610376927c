#pragma once

#include <QString>

class InspectorSimpleListController;

// Told which entry the user picked in a module's list section.
class InspectorSimpleListDelegate {
public:
    virtual ~InspectorSimpleListDelegate() = default;
    virtual void inspector(InspectorSimpleListController* inspector, const QString& didChangeListValue) {}
};
