/*
 * Loads the country case map, then takes and detects the display.
 */
#include "toolkit/toolkit.h"

#include "runtime/case_map.h"
#include "runtime/console.h"
#include "toolkit/screen.h"

void ToolkitStartup() {
    LoadCountryCaseMap();
    Console::TakeDisplay();
    Screen::Detect();
}
