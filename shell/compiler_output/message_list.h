#pragma once

#include "executor/executor.h"
#include "runtime/fixed_string.h"

// The output of the last captured tool run, line by line, as the screen would
// have shown it: a carriage return goes back to the line's start, a backspace
// one column, a tab to the next multiple of eight. The lines live in one heap
// block taken when a capture starts and given back when the next one starts.
class MessageList {
public:
    static constexpr u16 MaxLines = 400;
    static constexpr u16 TextBytes = 12 * 1024;
    static constexpr u16 LineMax = 255;  // longer lines keep their first 255 characters
    static constexpr u8 TitleMax = 40;

    // Gives back the old list's memory and starts an empty one titled with the
    // tool's name. False when the heap cannot hold it: NoMemory() is then true
    // and every line only counted.
    bool Begin(StringRef title);
    void Release();

    void Take(StringRef bytes);
    // Ends the last line; end: how the capture ended.
    void Finish(CaptureEnd end);

    bool Exists() const { return exists_; }
    StringRef Title() const { return title_; }
    u16 Count() const { return count_; }
    StringRef Line(u16 index) const;
    bool IsMessage(u16 index) const;
    // Lines that came after the list was full.
    u32 Dropped() const { return dropped_; }
    // The limit the list reached: the first line dropped found it.
    enum class Limit : u8 { None, Lines, Text };
    Limit Full() const { return full_; }
    bool NoMemory() const { return exists_ && block_ == nullptr; }
    CaptureEnd End() const { return end_; }
    // How the tool ended when that is worth a note (a non-zero exit code).
    void SetEnding(StringRef ending) { ending_ = ending; }
    StringRef Ending() const { return ending_; }

private:
    static constexpr u16 MessageBit = 0x8000;
    static_assert(TextBytes < MessageBit);

    void Put(char c);
    void PutRun(const char* from, const char* to);
    void Count(const char* from, const char* to);
    void EndLine();
    void Store(StringRef line);

    u8* block_ = nullptr;  // MaxLines offsets, then the text
    u16* offsets_ = nullptr;
    u8* text_ = nullptr;
    u16 used_ = 0;
    u16 count_ = 0;
    u32 dropped_ = 0;
    bool exists_ = false;
    CaptureEnd end_ = CaptureEnd::Whole;
    Limit full_ = Limit::None;
    FixedString<TitleMax> title_;
    FixedString<60> ending_;

    char line_[LineMax] = {};
    u8 length_ = 0;
    u8 column_ = 0;
    bool pending_ = false;  // something was written since the last line end
};

// The one list the shell keeps: the last captured run's.
extern MessageList LastMessages;
