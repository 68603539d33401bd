#pragma once

#include "runtime/dos.h"
#include "runtime/fixed_string.h"

// Makes path the current directory. A path that names a drive ("D:...") makes
// that drive current first and fails when DOS does not accept it; with nothing
// after the colon that is all. Returns the DOS error, 0 for success.
Dos::Error EnterDirectory(StringRef path);
