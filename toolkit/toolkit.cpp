#include "toolkit/toolkit.h"

#include "runtime/case_map.h"
#include "toolkit/screen.h"

void ToolkitStartup() {
    LoadCountryCaseMap();
    Screen::Detect();
}
