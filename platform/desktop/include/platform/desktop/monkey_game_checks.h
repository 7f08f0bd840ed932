// What the monkey checks of this game in particular: the shared state within its ranges, and names
// for the states its screens can be in.
#pragma once

#include "platform/desktop/monkey_checks.h"

platform::GameChecks lumarineMonkeyChecks();
