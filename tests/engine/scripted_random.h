// Moved to tests/support/scripted_random.h; this name stays for older includes.
#pragma once
#include "support/scripted_random.h"
