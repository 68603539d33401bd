#pragma once

#include "runtime/fixed_string.h"
#include "runtime/flags.h"
#include "toolkit/colours.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

// What building a window came to; the shell reports the number when a screen
// cannot be built.
enum class WindowStatus : u16 {
    Ok = 0,
    NoMemory = 8,
    DoesNotFit = 8100,
};

// How a window's Run ended; the test drivers report the number.
enum class Command : u16 {
    None = 0,
    Choose = 3,
    Escape = 4,
    Failed = 5,  // the window could not run
    Accept = 47,
    PastLast = 50,     // moved past an entry screen's last field
    BeforeFirst = 51,  // moved before its first
    HotKey = 60,       // a hot key the widget hands back
};

enum class WindowOption : u16 {
    None = 0,
    Framed = 0x0001,
    ClearOnShow = 0x0002,
    Exploding = 0x0008,  // opens and closes in stages
};
template <>
inline constexpr bool IsFlagEnum<WindowOption> = true;

enum class TitlePosition : u8 { TopCentre, BottomCentre };

enum class CursorKind : u8 { Keep, Hidden };

// Where a screen cell lies for a window: inside, with the window-relative
// row and column; on the top or bottom line of the frame; on a side of the
// frame; or outside.
enum class Spot : u8 { Outside, Inside, TopLine, BottomLine, Side };
struct WindowSpot {
    Spot Where;
    u8 Row;
    u8 Column;
};

// A rectangle of the screen with an optional frame, titles in the frame and a
// drop shadow. Show saves what it covers, cursor included, and Hide puts it
// back. The inner rectangle is what the window's contents use; the frame lies
// one cell outside it.
class Window {
public:
    // Returns the construction status: Ok, NoMemory or DoesNotFit. A window
    // made again is first disposed of: hidden, its memory given back.
    WindowStatus Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options);
    void Dispose();

    WindowStatus Status() const { return status_; }
    Command LastCommand() const { return lastCommand_; }
    bool IsShown() const { return shown_; }

    void Show();
    void Hide();
    // Moves and resizes the inner rectangle; refused when the frame or shadow
    // would leave the screen or the save buffer cannot grow.
    bool Relocate(u8 c1, u8 r1, u8 c2, u8 r2);

    static constexpr u16 NoTitle = 0xFFFF;

    void UseBorderChars(const FrameChars& frame) { frame_ = frame; }
    // Returns the title's index for ReplaceBorderTitle, NoTitle when all are used.
    u16 AddBorderTitle(StringRef text, TitlePosition position, u8 colour, u8 mono);
    void ReplaceBorderTitle(u16 index, StringRef text);
    void AddDropShadow() { shadow_ = true; }
    void SetOpenEffect(u16 msPerStage) { effectMs_ = msPerStage; }
    void SetCursorKind(CursorKind kind) { cursorKind_ = kind; }
    // The help topic F1 shows in the window's Run (a menu's first item's).
    void SetHelpIndex(u16 topic) { helpIndex_ = topic; }
    u16 HelpIndex() const { return helpIndex_; }

    // Window-relative: row 1, column 1 is the inner top-left cell; clipped at
    // the inner right edge.
    void WriteAt(StringRef text, u8 row, u8 col, u8 attr);

    u8 Left() const { return c1_; }
    u8 Top() const { return r1_; }
    u8 Right() const { return c2_; }
    u8 Bottom() const { return r2_; }
    u8 Width() const { return u8(c2_ - c1_ + 1); }
    u8 Height() const { return u8(r2_ - r1_ + 1); }

    // Where the screen cell at row and column lies for the window.
    WindowSpot Locate(u8 row, u8 column) const;

    // The attribute of one of the window's pairs on this display.
    u8 Attr(ColourPair pair) const { return Screen::AttrForDisplay(pair); }

protected:
    const ColourSet& Colours() const { return colours_; }
    virtual void DrawContents() {}
    // At the start of a Run: the whole window when it is not on the screen,
    // else its contents again.
    void ShowOrRedraw();
    void DrawFrame(u8 c1, u8 r1, u8 c2, u8 r2);
    // Frame and titles again, for a title that changed while shown.
    void RedrawBorder();
    void SetLastCommand(Command command) { lastCommand_ = command; }
    void SetStatus(WindowStatus status) { status_ = status; }

private:
    struct Title {
        FixedString<78> Text;
        TitlePosition Position;
        u8 Colour;
        u8 Mono;
    };
    static constexpr u16 MaxTitles = 4;

    u8 Margin() const { return HasFlags(options_, WindowOption::Framed) ? 1 : 0; }
    // The area that Show covers: frame and shadow included.
    void CoveredArea(u8 c1, u8 r1, u8 c2, u8 r2, u8& a1, u8& b1, u8& a2, u8& b2) const;
    bool Fits(u8 c1, u8 r1, u8 c2, u8 r2) const;
    void Draw();
    void DrawTitles();
    void DrawShadow();
    void Stage(u16 step, u16 steps);
    u16 EffectSteps() const;

    u8 c1_ = 1, r1_ = 1, c2_ = 1, r2_ = 1;
    u8 savedC1_ = 0, savedR1_ = 0, savedC2_ = 0, savedR2_ = 0;
    ColourSet colours_{};
    FrameChars frame_ = DefaultFrame;
    WindowOption options_ = WindowOption::None;
    WindowStatus status_ = WindowStatus::Ok;
    Command lastCommand_ = Command::None;
    Title titles_[MaxTitles];
    u16 titleCount_ = 0;
    bool shadow_ = false;
    bool shown_ = false;
    u16 helpIndex_ = NoHelpTopic;
    u16 effectMs_ = 0;
    CursorKind cursorKind_ = CursorKind::Keep;
    Screen::CursorState savedCursor_{};
    Screen::Cell* saved_ = nullptr;
    u16 savedCapacity_ = 0;
};
