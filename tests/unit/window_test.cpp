/*
 * Checks that a window, and the menu, form and directory list, can be initialised again without
 * being disposed of first. Kinds wraps each of the four in the same three calls, so both tests run
 * one sequence over all of them. The first test compares the heap before and after, the second
 * also compares the screen text. Each round must end with Dispose, because the objects are shared
 * by the rounds of a test.
 */
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/dir_source_host.h"
#include "tests/host/host_machine.h"
#include "toolkit/choice_menu.h"
#include "toolkit/dir_list.h"
#include "toolkit/form_screen.h"
#include "toolkit/toolkit.h"

namespace {

constexpr ColourSet Colours = {
    .WindowText = {0x1E, 0x0F},
    .Border = {0x13, 0x07},
    .Title = {0x3F, 0x70},
    .Shadow = {0x08, 0x0F},
};
constexpr WindowOption Framed = WindowOption::Framed | WindowOption::ClearOnShow;
constexpr u16 ListLimit = 4096;
constexpr u8 Background = 0xB0;

// Two readings that must match for the heap to count as unchanged; the defaulted comparison covers
// both members.
struct HeapState {
    u8* Top;
    u16 LargestFree;
    bool operator==(const HeapState&) const = default;
};
HeapState Heap() { return {Runtime::ProgramHeap.Top(), Runtime::ProgramHeap.LargestFree()}; }

// One kind of window: makes it at a rectangle, shows it, disposes of it.
struct Kind {
    const char* Name;
    // Takes only the columns; the rows are 5 to 10 for each kind.
    std::function<WindowStatus(u8 c1, u8 c2)> Init;
    std::function<void()> Show;
    std::function<void()> Dispose;
};

class WindowMadeAgainTest : public ::testing::Test {
protected:
    // googletest runs this before each test. The root directory is registered without entries,
    // after the host's directory source has been reset.
    void SetUp() override {
        HostMachine::Reset();
        ToolkitStartup();
        HostDirSource::Reset();
        HostDirSource::AddDirectory("C:\\", {});
    }

    Window window;
    ChoiceMenu menu;
    FormScreen form;
    DirList list;

    // The functions capture this, so a Kind must not be used after its fixture is gone.
    Kind Kinds(int which) {
        switch (which) {
        case 0:
            return {"window", [this](u8 c1, u8 c2) { return window.Init(c1, 5, c2, 10, Colours, Framed); },
                    [this] { window.Show(); }, [this] { window.Dispose(); }};
        case 1:
            return {"menu", [this](u8 c1, u8 c2) { return menu.Init(c1, 5, c2, 10, Colours, Framed); },
                    [this] { menu.Show(); }, [this] { menu.Dispose(); }};
        case 2:
            return {"entry screen", [this](u8 c1, u8 c2) { return form.Init(c1, 5, c2, 10, Colours, Framed); },
                    [this] { form.Show(); }, [this] { form.Dispose(); }};
        default:
            return {"directory list",
                    [this](u8 c1, u8 c2) { return list.Init(c1, 5, c2, 10, Colours, Framed, ListLimit); },
                    [this] { list.Show(); }, [this] { list.Dispose(); }};
        }
    }
};
// Has to match the cases of Kinds: a higher count would only repeat the directory list, since
// default catches it.
constexpr int KindCount = 4;

TEST_F(WindowMadeAgainTest, InitInitDisposeLeavesTheHeapAsBefore) {
    struct Again {
        const char* what;
        u8 c1, c2;
        WindowStatus status;
    };
    // The last entry makes the second Init fail. The heap must still come back to its first state,
    // so a refused Init may not leave the earlier window's memory behind.
    const Again agains[] = {
        {"the same rectangle", 10, 70, WindowStatus::Ok},
        {"a larger one", 5, 75, WindowStatus::Ok},
        {"a smaller one", 20, 60, WindowStatus::Ok},
        {"one that does not fit", 1, 70, WindowStatus::DoesNotFit},
    };
    for (int k = 0; k < KindCount; ++k) {
        Kind kind = Kinds(k);
        for (const Again& again : agains) {
            SCOPED_TRACE(std::string(kind.Name) + ", again at " + again.what);
            const HeapState before = Heap();
            ASSERT_EQ(kind.Init(10, 70), WindowStatus::Ok);
            // Shows that Init really takes heap memory; otherwise the comparison after Dispose
            // would prove nothing.
            EXPECT_NE(Heap(), before);
            EXPECT_EQ(kind.Init(again.c1, again.c2), again.status);
            kind.Dispose();
            EXPECT_EQ(Heap(), before);
        }
    }
}

TEST_F(WindowMadeAgainTest, AShownWindowMadeAgainPutsBackWhatItCovered) {
    for (int k = 0; k < KindCount; ++k) {
        Kind kind = Kinds(k);
        SCOPED_TRACE(kind.Name);
        HostMachine::Fill(Background, 0x07);
        const HeapState before = Heap();
        ASSERT_EQ(kind.Init(10, 70), WindowStatus::Ok);
        kind.Show();
        // Row 5 must have changed, or the check for restored rows below would pass without the
        // window ever having been drawn.
        ASSERT_NE(HostMachine::Text(5), std::string(80, char(Background)));
        // The second Init alone has to restore the screen: it runs while the window is shown, and
        // neither Dispose nor another Show comes before the rows are compared.
        ASSERT_EQ(kind.Init(20, 60), WindowStatus::Ok);
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(HostMachine::Text(row), std::string(80, char(Background))) << row;
        kind.Dispose();
        EXPECT_EQ(Heap(), before);
    }
}

}  // namespace
