#include "toolkit/toolkit.h"

#include "toolkit/case_map.h"
#include "toolkit/screen.h"

void ToolkitStartup() {
    LoadCountryCaseMap();
    Screen::Detect();
}
