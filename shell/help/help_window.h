#pragma once

#include "runtime/types.h"

// F1's help: the topic's text from DUV.HLP in the directory DUVSHELL.EXE was
// started from, read when asked for, in a framed window titled with the
// topic that scrolls with the arrows, PgUp, PgDn, Home and End (and a click
// on the top or bottom line of the frame) and closes with Esc, F1 or a right
// click, leaving the screen as it was; a topic whose mark gives no title is
// titled with its screen. A missing file, a missing topic, a damaged file or
// too little memory gives a notice instead (where Ctrl+Break ends the
// program). Returns true when Ctrl+Break closed the help window, false when
// anything else closed it or a notice was shown.
bool ShowHelp(u16 topic);

// The heap the help takes while it is open: what a screen that fills the heap
// (the directory list) leaves free.
constexpr u16 HelpMemoryBytes = 6656;
