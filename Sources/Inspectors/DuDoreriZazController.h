#pragma once

#include "App/DuDoreriZazManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the DuDoreriZaz template. For now it only holds the template's manager.
class DuDoreriZazController : public TemplateControllerOf<DuDoreriZazController, DuDoreriZazManager> {
};
