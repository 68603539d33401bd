#pragma once

// Once, before any other toolkit call: display detection and the tables the
// toolkit reads from DOS.
void ToolkitStartup();
