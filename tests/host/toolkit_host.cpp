// Host start-up of the toolkit: the code page 437 case map, the host screen.

#include "runtime/case_map.h"
#include "toolkit/screen.h"
#include "toolkit/toolkit.h"

void ToolkitStartup() {
    UseDefaultCaseMap();
    Screen::Detect();
}
