#pragma once

#include "runtime/fixed_string.h"

// count copies of c, cut to 255.
String255 RepeatChar(char c, u16 count);
