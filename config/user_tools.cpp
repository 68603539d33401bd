/*
 * Parses the user's tool list as a stream, so that the file never has to be in memory whole. Feed
 * gathers characters in line_ across calls, EndLine numbers each finished line and passes it to
 * Take, and Take either adds a tool or reports through Bad. Finish must follow the last piece, or
 * a last line without a line end is lost. The list is reset by the constructor and filled in
 * place, so it has to outlive the reader.
 */
#include "config/user_tools.h"

#include "runtime/case_map.h"

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfFile = 0x1A;
constexpr char CommentMark = ';';
constexpr char TitleEnd = '=';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the caller's characters. For a text of blanks alone, start reaches end
// and the second loop stops at once, which leaves length 0.
StringRef Trimmed(StringRef text) {
    u16 start = 0;
    u16 end = text.Length;
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[u16(end - 1)])) --end;
    return StringRef(text.Data + start, u16(end - start));
}

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

StringRef ToolLineErrorText(ToolLineError error) {
    switch (error) {
    case ToolLineError::NoEquals: return StringRef("no = after the title");
    case ToolLineError::NoTitle: return StringRef("no title before the =");
    case ToolLineError::LongTitle: return StringRef("the title is longer than 30 characters");
    case ToolLineError::NoCommand: return StringRef("no command after the =");
    case ToolLineError::LongLine: return StringRef("the line is longer than 255 characters");
    case ToolLineError::TooManyTools: return StringRef("more than 16 tools");
    case ToolLineError::None: break;
    }
    return StringRef();
}

UserToolsReader::UserToolsReader(List& list) : list_(list) {
    list_.Count = 0;
    list_.BadLine = 0;
    list_.Error = ToolLineError::None;
}

void UserToolsReader::Feed(const char* data, u16 count) {
    // Once Ctrl-Z or Finish has set ended_, later pieces are ignored.
    for (u16 i = 0; i < count && !ended_; ++i) {
        char c = data[i];
        if (c == EndOfFile) {
            Finish();
            ended_ = true;
        } else if (c == LineFeed) {
            EndLine();
        } else if (length_ < UserToolLineMax) {
            // A CR is stored like any other character as long as there is room; EndLine drops it
            // if it turns out to be the last.
            line_[length_++] = c;
        } else if (c != CarriageReturn) {
            tooLong_ = true;  // a CR past the longest line is its end's
        }
    }
}

void UserToolsReader::Finish() {
    // A file that ends in LF leaves nothing gathered, so no empty extra line is counted.
    if (!ended_ && (length_ != 0 || tooLong_)) EndLine();
    ended_ = true;
}

void UserToolsReader::EndLine() {
    // Blank lines and comments count too, so BadLine is the line's place in the file.
    ++number_;
    if (length_ != 0 && line_[length_ - 1] == CarriageReturn) --length_;
    if (tooLong_)
        Bad(ToolLineError::LongLine);
    else
        Take(StringRef(line_, length_));
    length_ = 0;
    tooLong_ = false;
}

void UserToolsReader::Bad(ToolLineError error) {
    if (list_.BadLine != 0) return;
    list_.BadLine = number_;
    list_.Error = error;
}

void UserToolsReader::Take(StringRef line) {
    StringRef text = Trimmed(line);
    if (text.IsEmpty() || text[0] == CommentMark) return;
    u16 equals = text.Find(TitleEnd);
    // Find's answer for a missing "=" is taken to be at or past the end of the text.
    if (equals >= text.Length) return Bad(ToolLineError::NoEquals);
    StringRef title = Trimmed(text.Left(equals));
    StringRef command = Trimmed(text.From(u16(equals + 1)));
    if (title.IsEmpty()) return Bad(ToolLineError::NoTitle);
    if (title.Length > UserToolTitleMax) return Bad(ToolLineError::LongTitle);
    if (command.IsEmpty()) return Bad(ToolLineError::NoCommand);
    // Tested last, so a malformed line after the sixteenth tool is reported for its own error.
    if (list_.Count == UserToolsMax) return Bad(ToolLineError::TooManyTools);
    // Count goes up before PickLetter runs, which relies on the newest entry being this one.
    UserTool& tool = list_.Tools[list_.Count++];
    tool.Title = title;
    tool.Command = command;
    tool.LetterPos = PickLetter(title);
}

// With "Edit" above holding E, "Echo" gets C and the result is 2. When every letter and digit is
// taken, the result is 0 and the tool has no select letter.
u8 UserToolsReader::PickLetter(StringRef title) const {
    for (u16 i = 0; i < title.Length; ++i) {
        if (!IsLetterOrDigit(title[i])) continue;
        char letter = UpperChar(title[i]);
        bool taken = false;
        // Stops one short of Count, because the last entry is the tool whose letter is being
        // picked.
        for (u8 t = 0; t + 1 < list_.Count; ++t) {
            const UserTool& other = list_.Tools[t];
            if (other.LetterPos != 0 && UpperChar(other.Title.Text[other.LetterPos - 1]) == letter) taken = true;
        }
        if (!taken) return u8(i + 1);
    }
    return 0;
}
