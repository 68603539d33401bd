#include "shell/compiler_output/message_list.h"

#include "runtime/heap.h"
#include "shell/compiler_output/message_line.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char Backspace = '\b';
constexpr char Tab = '\t';
constexpr char Bell = '\a';
constexpr char EndOfFile = 0x1A;
constexpr u8 TabStop = 8;
constexpr u16 BlockBytes = MessageList::MaxLines * sizeof(u16) + MessageList::TextBytes;

}  // namespace

MessageList LastMessages;

bool MessageList::Begin(StringRef title) {
    Release();
    exists_ = true;
    title_ = title;
    block_ = static_cast<u8*>(Runtime::ProgramHeap.Allocate(BlockBytes));
    if (block_ == nullptr) return false;
    offsets_ = reinterpret_cast<u16*>(block_);
    text_ = block_ + MaxLines * sizeof(u16);
    return true;
}

void MessageList::Release() {
    Runtime::ProgramHeap.Release(block_);
    block_ = nullptr;
    offsets_ = nullptr;
    text_ = nullptr;
    used_ = 0;
    count_ = 0;
    dropped_ = 0;
    exists_ = false;
    end_ = CaptureEnd::Whole;
    full_ = Limit::None;
    ending_.Clear();
    title_.Clear();
    length_ = 0;
    column_ = 0;
    pending_ = false;
}

namespace {

// Whether c only takes a column: everything but the control characters Put
// gives a meaning, all of them at or below the end-of-file mark.
[[gnu::always_inline]] inline bool IsPlain(char c) {
    u8 b = u8(c);
    if (b > u8(EndOfFile)) return true;
    return b != u8(LineFeed) && b != u8(CarriageReturn) && b != u8(Backspace) && b != u8(Bell) &&
           b != u8(EndOfFile) && b != u8(Tab);
}

// Whether none of four characters is below the first that is plain for sure:
// a byte below it borrows into its own top bit (and, past it, into higher
// bytes'); a byte of 80h or more has its top bit cleared by ~x.
constexpr u32 EachByte = 0x01010101u;
constexpr u32 TopBits = 0x80808080u;
[[gnu::always_inline]] inline bool AllAbove(const char* four) {
    u32 x;
    __builtin_memcpy(&x, four, sizeof x);
    return ((x - EachByte * (u8(EndOfFile) + 1)) & ~x & TopBits) == 0;
}

// The end of the run of plain characters at at: four at a time where they can be.
const char* PlainRun(const char* at, const char* end) {
    constexpr u16 Four = 4;
    for (;;) {
        while (end - at >= Four && AllAbove(at)) at += Four;
        const char* stop = end - at >= Four ? at + Four : end;
        while (at != stop && IsPlain(*at)) ++at;
        if (at != stop || at == end) return at;
    }
}

}  // namespace

// Runs of plain characters are copied whole; once the list is full a line
// is only counted.
void MessageList::Take(StringRef bytes) {
    const char* at = bytes.Data;
    const char* end = at + bytes.Length;
    while (at != end) {
        if (block_ == nullptr || full_ != Limit::None) {
            Count(at, end);
            return;
        }
        const char* run = PlainRun(at, end);
        if (run == at) {
            Put(*at++);
            continue;
        }
        PutRun(at, run);
        at = run;
    }
}

void MessageList::PutRun(const char* from, const char* to) {
    pending_ = true;
    u16 length = u16(to - from);
    u16 room = u16(LineMax - column_);
    if (length > room) length = room;
    __builtin_memcpy(line_ + column_, from, length);
    column_ = u8(column_ + length);
    if (column_ > length_) length_ = column_;
}

// What Put and Store do to lines that are all dropped.
void MessageList::Count(const char* from, const char* to) {
    length_ = 0;
    column_ = 0;
    const char* last = nullptr;  // the last line end
    for (const void* at = from; (at = __builtin_memchr(at, LineFeed, u16(to - static_cast<const char*>(at)))) != nullptr;) {
        last = static_cast<const char*>(at);
        ++dropped_;
        at = last + 1;
    }
    pending_ = last != to - 1;
}

void MessageList::Finish(CaptureEnd end) {
    if (pending_) EndLine();
    end_ = end;
}

StringRef MessageList::Line(u16 index) const {
    if (index >= count_) return StringRef();
    const u8* at = text_ + (offsets_[index] & ~MessageBit);
    return StringRef(reinterpret_cast<const char*>(at + 1), *at);
}

bool MessageList::IsMessage(u16 index) const { return index < count_ && (offsets_[index] & MessageBit) != 0; }

void MessageList::Put(char c) {
    pending_ = true;
    switch (c) {
    case LineFeed:
        EndLine();
        return;
    case CarriageReturn:
        column_ = 0;
        return;
    case Backspace:
        if (column_ > 0) --column_;
        return;
    case Bell:
    case EndOfFile:
        return;
    case Tab:
        do Put(' ');
        while (column_ % TabStop != 0 && column_ < LineMax);
        return;
    default:
        if (column_ >= LineMax) return;
        line_[column_++] = c;
        if (column_ > length_) length_ = column_;
        return;
    }
}

void MessageList::EndLine() {
    Store(StringRef(line_, length_));
    length_ = 0;
    column_ = 0;
    pending_ = false;
}

void MessageList::Store(StringRef line) {
    // Once a line is dropped, so is every later one: the list has no gaps.
    if (block_ != nullptr && dropped_ == 0) {
        if (count_ == MaxLines)
            full_ = Limit::Lines;
        else if (used_ + 1 + line.Length > TextBytes)
            full_ = Limit::Text;
    }
    if (block_ == nullptr || full_ != Limit::None) {
        ++dropped_;
        return;
    }
    MessagePlace place;
    u16 offset = used_;
    text_[used_] = u8(line.Length);
    __builtin_memcpy(text_ + used_ + 1, line.Data, line.Length);
    used_ = u16(used_ + 1 + line.Length);
    offsets_[count_++] = RecognizeMessage(line, place) ? u16(offset | MessageBit) : offset;
}
