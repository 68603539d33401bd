#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/window.h"

// The keys a message box waits for: any key, or Y or N (either case).
enum class MessageKeys : u8 { AnyKey, YesNo };

// A one-line box centred on row 13; true when it was answered Y. When the
// box cannot be made it beeps, writes nothing over the screen, and returns
// false, so no caller goes on to save or create anything.
bool MessageBox(StringRef text, MessageKeys keys);
// The notice for a window that could not be made while the shell runs:
// " Cannot open NAME: not enough memory. Press Any Key. ", or the toolkit
// status in decimal for another failure.
String255 WindowFailureNotice(StringRef name, WindowStatus status);
// The longest text the box shows whole on an 80-column screen.
constexpr u16 MessageTextMax = 75;

// True when a directory entry of that name exists (directories count); names
// with "?" or "*" are never looked up.
bool FileExists(StringRef name);
