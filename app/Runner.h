#pragma once
#include "app/CommandLine.h"

namespace Brakmor {

// Starts the engine, loads the first scene and runs frames until the game quits or the
// frame count of the command line is reached. Returns the process exit code.
int Run(const CommandLine& options);

}  // namespace Brakmor
