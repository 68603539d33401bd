#include "shell/screen/message_box.h"

#include "runtime/console.h"
#include "runtime/decimal.h"
#include "shell/screen/screen_constants.h"
#include "runtime/case_map.h"
#include "toolkit/keys.h"
#include "toolkit/status_row.h"
#include "toolkit/window.h"

namespace {

constexpr u8 MessageRow = 13;
constexpr u8 InitialLeft = 10;
constexpr u8 InitialRight = 70;
constexpr u8 CentreLeft = 39;
constexpr u8 CentreRight = 41;
constexpr u16 EffectMs = 15;
constexpr ColourPair MessageTextColours = {0x1E, 0x0F};
constexpr u8 TextColumn = 2;
constexpr StringRef YesNo = "(Y/N)";
constexpr u16 YesInYesNo = 1;
constexpr u16 NoInYesNo = 3;
constexpr char NoAnswer = 0;

// A yes/no question's keys: each answer's letter (either case) and the click
// on it in the text.
struct AnswerKey {
    char Letter;  // upper case; NoAnswer for the mouse's row
    bool Yes;
    StringRef Words;
};
constexpr AnswerKey AnswerKeys[] = {
    {'Y', true, "Y Yes"},
    {'N', false, "N No"},
    {NoAnswer, false, "or a click on Y or N in the question"},
};
constexpr StatusText QuestionStatus = StatusTextOf(AnswerKeys);

struct NoticeWords {
    StringRef Words;
};
constexpr NoticeWords NoticeKeys[] = {{"Any key or a click closes the notice"}};
constexpr StatusText NoticeStatus = StatusTextOf(NoticeKeys);

const AnswerKey* AnswerOf(char letter) {
    for (const AnswerKey& answer : AnswerKeys)
        if (answer.Letter != NoAnswer && answer.Letter == letter) return &answer;
    return nullptr;
}

// The answer a left click at a screen cell gives: 'Y' or 'N' when it is on
// the letter of "(Y/N)" in the text, else none.
char AnswerAt(const Window& box, StringRef text, const Pointer::Event& click) {
    if (click.What != Pointer::Kind::Release || click.Row != box.Top()) return NoAnswer;
    for (u16 i = 0; i + YesNo.Length <= text.Length; ++i) {
        if (!(text.From(i).Left(YesNo.Length) == YesNo)) continue;
        u16 at = u16(click.Column - box.Left() - (TextColumn - 1));
        if (at == i + YesInYesNo) return 'Y';
        if (at == i + NoInYesNo) return 'N';
    }
    return NoAnswer;
}

WindowStatus InitMessageWindow(Window& window) {
    WindowStatus status = window.Init(InitialLeft, MessageRow, InitialRight, MessageRow, ShellColours,
                             WindowOption::Framed | WindowOption::ClearOnShow);
    if (status != WindowStatus::Ok) return status;
    window.UseBorderChars(MessageFrame);
    window.SetOpenEffect(EffectMs);
    window.AddDropShadow();
    window.SetCursorKind(CursorKind::Hidden);
    return window.Status();
}

Window* boxAtKeyWait = nullptr;

// Ctrl+Break at the box ends the program with the box taken off first, so
// that the cursor has its shape back, and "^C" stands on a cleared screen
// instead of in the field under the box.
void TakeBoxOffForBreak() {
    boxAtKeyWait->Hide();
    boxAtKeyWait->Dispose();
    Console::RestoreStartColour();
    Console::ClearScreen();
}

}  // namespace

String255 WindowFailureNotice(StringRef name, WindowStatus status) {
    String255 notice(StringRef(" Cannot open "));
    notice.Append(name);
    notice.Append(StringRef(": "));
    if (status == WindowStatus::NoMemory) {
        notice.Append(StringRef("not enough memory"));
    } else {
        notice.Append(StringRef("status "));
        notice.Append(Decimal(u16(status)));
    }
    notice.Append(StringRef(". Press Any Key. "));
    return notice;
}

bool MessageBox(StringRef text, MessageKeys keys) {
    Window messageWindow;
    WindowStatus status = InitMessageWindow(messageWindow);
    if (status != WindowStatus::Ok) {
        ErrorBeep();
        messageWindow.Dispose();
        return false;
    }
    u8 half = u8(text.Length / 2);
    if (half < CentreLeft) messageWindow.Relocate(u8(CentreLeft - half), MessageRow, u8(CentreRight + half), MessageRow);
    messageWindow.Show();
    messageWindow.WriteAt(text, 1, TextColumn, Screen::AttrForDisplay(MessageTextColours));

    boxAtKeyWait = &messageWindow;
    Console::BeforeBreakOff = TakeBoxOffForBreak;
    bool yes = false;
    // Given back by hand, not by a scope: a Ctrl+Break that ends the program
    // here leaves the cleared screen as it is.
    const StatusText* below = ShowStatus(keys == MessageKeys::YesNo ? QuestionStatus : NoticeStatus);
    if (keys == MessageKeys::YesNo) {
        const AnswerKey* answer = nullptr;
        while (answer == nullptr) {
            Pointer::Event click;
            char c = Console::WaitForKeyOrClick(click) ? UpperChar(Console::ReadWholeChar())
                                                        : AnswerAt(messageWindow, text, click);
            answer = AnswerOf(c);
        }
        yes = answer->Yes;
    } else {
        Console::WaitForAnyKey();
    }
    RestoreStatus(below);
    Console::BeforeBreakOff = nullptr;
    messageWindow.Hide();
    messageWindow.Dispose();
    return yes;
}
