#include "toolkit/toolkit.h"

#include "toolkit/screen.h"

void ToolkitStartup() { Screen::Detect(); }
