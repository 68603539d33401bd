#pragma once

// Alt+T: the user's own tools from DUVTOOLS.LST in the start directory, in a
// list titled " Tools "; the one chosen runs like Compile, its $ words
// replaced. A missing file, a bad line (by its number, the good lines still
// listed) and a file that cannot be read are told.
void ShowToolsMenu();
