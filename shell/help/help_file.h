#pragma once

#include "runtime/dos_result.h"
#include "runtime/fixed_string.h"

// DUV.HLP: text lines, CR LF or LF ended, in topics. Each topic starts with
// a mark line "@<number> <title>" (the title may be empty) and runs to the
// next mark or the end of the file; the first line of the file is a mark.
namespace HelpFile {

constexpr char TopicMark = '@';
// The widest line the help window shows: a wider one makes the file damaged.
constexpr u8 TextColumns = 68;
// The lines of a topic kept; more are left out.
constexpr u16 MaxLines = 48;

using Line = FixedString<TextColumns>;

// One topic as read from the file.
struct Page {
    Line Title;  // as the mark gives it; empty when it gives none
    u16 Count;
    Line Lines[MaxLines];  // the topic's lines without the blank ones at its end
};

// Where the file's bytes come from, in chunks.
class Source {
public:
    // Fills buffer with up to size bytes: how many, 0 at the end.
    [[nodiscard]] virtual Dos::Result<u16> Read(char* buffer, u16 size) = 0;

protected:
    ~Source() = default;
};

enum class Found : u8 {
    Topic,    // page holds it
    Missing,  // a sound help file without that topic
    Damaged,  // not a help file, a line too wide, or a read error
};

// The topic of that number, from the start of the file.
Found FindTopic(Source& file, u16 topic, Page& page);

// Every topic's number and title, in the file's order.
constexpr u16 ContentsMax = 64;
constexpr u8 ContentsTitleMax = 40;
struct Contents {
    u16 Count;
    u16 Topics[ContentsMax];
    FixedString<ContentsTitleMax> Titles[ContentsMax];  // empty where the mark gives none
};
// Topic when the file holds at least one topic (those past ContentsMax are
// left out), else Missing; Damaged as for FindTopic.
Found ListTopics(Source& file, Contents& contents);

// The number and title of a mark line; false for any other line (a number
// of five digits or more past 65534 is no mark).
bool ParseMark(StringRef line, u16& topic, StringRef& title);

}  // namespace HelpFile
