#pragma once

#include "runtime/types.h"

// Upper case as DOS entry fields use it: a to z by the ASCII rule, 80h to FFh
// through the country case map. Until LoadCountryCaseMap finds one, the map is
// the fixed one of code page 437.
char UpperChar(char c);
// The same for every character of text, in place: one call for a whole name.
void UpperText(char* text, u16 length);

constexpr u16 CaseMapSize = 128;  // one byte for each of 80h to FFh

// Replaces the map for 80h to FFh.
void UseCaseMap(const u8 (&upper)[CaseMapSize]);
// Goes back to the code page 437 map.
void UseDefaultCaseMap();

// Asks DOS once for the current country's upper-case table (DOS 3.3 and
// later); keeps the code page 437 map when DOS gives none.
void LoadCountryCaseMap();
