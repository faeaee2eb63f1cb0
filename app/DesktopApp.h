#pragma once
#include <memory>

#include "app/AppOptions.h"

namespace pc {

// Runs the app in a window until it quits; returns the process exit status.
int runDesktop(const AppOptions& options);

}  // namespace pc
