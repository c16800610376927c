#pragma once

#include "App/DuDoreriZazManager.h"

// The manager of the DaVevu template: the same defaults as the news template.
class DaVevuManager : public DuDoreriZazManager {
};
