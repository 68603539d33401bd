#pragma once

#include "config/project_config.h"
#include "runtime/fixed_string.h"

// The words a Params field may carry besides the tool's own parameters. They
// are matched in any case; no other "$" text is special.

// "$CAP" standing as a word: capture the tool's standard output and error.
bool HasCaptureMacro(StringRef params);

// params without its $CAP words, each taken out with one blank beside it, so
// that the tool gets the tail it would get had the word never been written.
ConfigField WithoutCaptureMacro(StringRef params);

// params with every "$LINE" and "$COL" that no letter or digit follows
// replaced by the numbers in decimal: "/L$LINE" and "+$LINE" are, "$LINES"
// and "/C$COLUMN" stay as written.
ConfigField WithPosition(StringRef params, u16 line, u16 column);

// A word and the text that takes its place: where no letter or digit follows
// it when Alone, else wherever it stands. Word is upper case.
struct MacroValue {
    StringRef Word;
    StringRef Value;
    bool Alone;
};
// text with every word of the table replaced, matched in any case, left to
// right; the first row that matches at a place wins, and a replacement is
// not looked at again. Cut to 255 characters.
String255 WithMacros(StringRef text, const MacroValue* table, u16 count);

// What the words of a DUVTOOLS.LST command line stand for.
struct ToolWords {
    StringRef File;  // the source file
    StringRef Base;  // its name up to the "."
    StringRef Ext;   // its extension
    StringRef Dir;   // the work directory, with a trailing backslash
    u16 Line;        // the highlighted message's, 1 without one
    u16 Column;
};
// A DUVTOOLS.LST command line as it runs: its $CAP words taken out as from a
// Params field, then $FILE, $BASE, $EXT, $DIR, $LINE and $COL replaced where
// no letter or digit follows them, and $$ by one $.
String255 UserToolCommand(StringRef command, const ToolWords& words);
