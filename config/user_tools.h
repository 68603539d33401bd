#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// DUVTOOLS.LST, the user's own tools, in DUV's start directory: one tool a
// line, "Title=command line". The first "=" ends the title; blanks around
// the title and before the command are not part of them. Blank lines and
// lines whose first character other than a blank is ";" are skipped. A line
// ends at LF (a CR before it is dropped); Ctrl-Z ends the file.
constexpr u8 UserToolsMax = 16;
constexpr u8 UserToolTitleMax = 30;
constexpr u8 UserToolLineMax = 255;
constexpr char UserToolsFileName[] = "DUVTOOLS.LST";

struct UserTool {
    FixedString<UserToolTitleMax> Title;
    String255 Command;
    u8 LetterPos = 0;  // 1-based in Title; 0 for none
};

// What is wrong with a line that is no tool.
enum class ToolLineError : u8 {
    None,
    NoEquals,      // "no = after the title"
    NoTitle,       // "no title before the ="
    LongTitle,     // "the title is longer than 30 characters"
    NoCommand,     // "no command after the ="
    LongLine,      // "the line is longer than 255 characters"
    TooManyTools,  // "more than 16 tools"
};
StringRef ToolLineErrorText(ToolLineError error);

// Reads the file fed in pieces of any size into the list: the good lines are
// tools, the first bad one is kept with its number (from 1). A tool's select
// letter is the first letter or digit of its title that no tool above has.
class UserToolsReader {
public:
    struct List {
        UserTool Tools[UserToolsMax];
        u8 Count = 0;
        u16 BadLine = 0;  // 0 when every line was good
        ToolLineError Error = ToolLineError::None;
    };

    explicit UserToolsReader(List& list);
    void Feed(const char* data, u16 count);
    // After the last piece: the last line, when no line end came after it.
    void Finish();

private:
    void EndLine();
    void Take(StringRef line);
    void Bad(ToolLineError error);
    u8 PickLetter(StringRef title) const;

    List& list_;
    char line_[UserToolLineMax];
    u16 length_ = 0;
    bool tooLong_ = false;
    bool ended_ = false;
    u16 number_ = 0;
};
