// Moved to tests/support/settings_steps.h (test::Ustaw now returns whether it got
// there: ASSERT_TRUE(test::Ustaw(...))); this name stays for older includes.
#pragma once
#include "support/settings_steps.h"
