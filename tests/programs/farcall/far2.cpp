/*
 * Calls far.cpp and near.cpp from another segment: Far2Mix(5) gives 25 + 10.
 */
#include "tests/programs/farcall/farcall.h"

i32 Far2Mix(i32 x) { return FarSum5(x, x, x, x, x) + NearTwice(x); }
Transform Far2Triple() { return FarTriple(); }
