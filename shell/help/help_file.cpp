/*
 * Reads help text from a Source and picks out one topic or the list of them. LineReader cuts the
 * chunks into lines, ParseMark tells a topic's mark from plain text, and FindTopic and ListTopics
 * drive both. Neither scan rewinds, so the caller must hand over a Source that stands at the
 * file's beginning.
 */
#include "shell/help/help_file.h"

namespace HelpFile {

namespace {

constexpr u16 ChunkBytes = 256;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr u8 DecimalBase = 10;
constexpr u32 NoTopic = 0xFFFF;

// The lines of the file in turn; a line wider than the window makes the
// file damaged.
class LineReader {
public:
    explicit LineReader(Source& source) : source_(source) {}

    // False at the end of the file, or with Damaged() after a bad line or a
    // read error.
    bool Next(Line& line) {
        line.Clear();
        bool any = false;
        for (;;) {
            // A last line without a line feed still counts as a line; a read error discards what
            // was gathered of it.
            if (at_ == filled_ && !Fill()) return any && !damaged_;
            char c = chunk_[at_++];
            any = true;
            if (c == LineFeed) return true;
            if (c == CarriageReturn) continue;
            // The carriage return is dropped before this test, so 68 characters and CR LF fit and
            // a 69th character is damage.
            if (line.Length == TextColumns) {
                damaged_ = true;
                return false;
            }
            line.Append(c);
        }
    }
    bool Damaged() const { return damaged_; }

private:
    bool Fill() {
        Dos::Result<u16> read = source_.Read(chunk_, ChunkBytes);
        if (read.IsError()) damaged_ = true;
        at_ = 0;
        filled_ = damaged_ ? 0 : read.Value();
        return filled_ != 0;
    }

    Source& source_;
    char chunk_[ChunkBytes];
    u16 at_ = 0;
    u16 filled_ = 0;
    bool damaged_ = false;
};

}  // namespace

bool ParseMark(StringRef line, u16& topic, StringRef& title) {
    if (line.Length < 2 || line[0] != TopicMark) return false;
    u16 i = 1;
    u32 number = 0;
    // Stopping once number passes NoTopic keeps long digit strings from overflowing u32: "@70000"
    // ends at 70000 and is refused, and the largest value reached is 655359.
    while (i < line.Length && line[i] >= '0' && line[i] <= '9' && number <= NoTopic) {
        number = number * DecimalBase + u32(line[i] - '0');
        ++i;
    }
    if (i == 1 || number >= NoTopic) return false;
    topic = u16(number);
    if (i < line.Length && line[i] == ' ') ++i;
    title = line.From(i);
    return true;
}

Found FindTopic(Source& file, u16 topic, Page& page) {
    LineReader reader(file);
    Line line;
    bool found = false;
    bool marked = false;  // a file that starts with anything but a mark is not a help file
    page.Count = 0;
    page.Title.Clear();
    while (reader.Next(line)) {
        u16 number;
        StringRef title;
        bool mark = ParseMark(line, number, title);
        if (!marked && !mark) break;
        marked = true;
        if (mark) {
            if (found) break;
            found = number == topic;
            if (found) page.Title = title;
        } else if (found) {
            if (page.Count == MaxLines) break;
            page.Lines[page.Count++] = line;
        }
    }
    // Damage outranks a topic already found, so a page cut short by a read error is not shown as
    // whole.
    if (reader.Damaged() || !marked) return Found::Damaged;
    if (!found) return Found::Missing;
    while (page.Count > 0 && page.Lines[page.Count - 1].Length == 0) --page.Count;
    return Found::Topic;
}

Found ListTopics(Source& file, Contents& contents) {
    LineReader reader(file);
    Line line;
    bool marked = false;
    contents.Count = 0;
    while (reader.Next(line)) {
        u16 number;
        StringRef title;
        bool mark = ParseMark(line, number, title);
        if (!marked && !mark) break;
        marked = true;
        // Marks past the limit are passed over, but reading goes on, so a line too wide near the
        // end still counts as damage.
        if (mark && contents.Count < ContentsMax) {
            contents.Topics[contents.Count] = number;
            contents.Titles[contents.Count++] = title.Left(ContentsTitleMax);
        }
    }
    if (reader.Damaged() || !marked) return Found::Damaged;
    return contents.Count == 0 ? Found::Missing : Found::Topic;
}

}  // namespace HelpFile
