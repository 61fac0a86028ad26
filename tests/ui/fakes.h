// Moved to tests/support/fakes.h; this name stays for older includes.
#pragma once
#include "support/fakes.h"
