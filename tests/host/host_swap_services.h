#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "executor/swap_services.h"

// Control over the host stand-in of the executor's machine side: a scripted
// EMS manager, drives, swap file and core, and a log of what was asked.
namespace HostSwap {

struct Drive {
    DriveFacts Facts;
    int32_t Free = 0;
};

struct Machine {
    FarAddress Boundary{0x0640, 0x1000};
    // DataAddress(p) is p's distance from DataBase in DataSegment.
    const uint8_t* DataBase = nullptr;
    uint16_t DataSegment = 0x1400;
    Dos::Version Version{5, 0};

    bool EmsPresent = false;
    int EmsPresentAsked = 0;
    int XmsEntryAsked = 0;
    uint16_t EmsFrame = 0xE000;
    uint16_t EmsFreePages = 0;
    uint16_t NextEmsHandle = 7;

    bool XmsPresent = false;
    FarAddress XmsEntry{0x0123, 0xC800};
    uint16_t XmsFreeKb = 0;
    uint16_t NextXmsHandle = 3;

    uint8_t CurrentDrive = 2;  // C
    std::map<char, Drive> Drives;
    bool CreateSucceeds = true;
    // The current directory of each drive, "X:\\" when none is given.
    std::map<char, std::string> Directories;
    // Files that exist: a swap file's name is taken when it is one of them.
    std::set<std::string> Files;
    uint16_t NextFileHandle = 5;

    uint8_t SwapMessages = 1;
    std::map<std::string, std::string> Environment;
    std::vector<std::string> EnvironmentAsked;

    // Capture files: names that exist already, directories that refuse new
    // files, what the child wrote, and the steps that fail.
    std::set<std::string> ExistingFiles;
    std::set<std::string> RefusingDirectories;
    // Relative names are qualified with this directory, which ends in a backslash.
    std::string CurrentDirectory = "C:\\WORK\\";
    std::string CapturedOutput;
    bool RedirectFails = false;
    bool ReadFails = false;

    // The core: by default it returns 0.
    std::function<int16_t(const ExecStrings&, ExecutorState&)> Core;
    // What the child that ran ended with.
    Dos::ChildReturn Return{0, Dos::Termination::Normal};
    bool BreakNoted = false;  // DOS called the child's INT 23h

    // "ems-allocate 3", "ems-free 7", "xms-allocate 40", "xms-free 3", "create C:DUV.SWP", "delete C:DUV.SWP 5",
    // "free-space 3", "messages 0", "core", "capture-create C:\\T\\DUVCAP00.TMP", "redirect", "restore",
    // "capture-read C:\\T\\DUVCAP00.TMP", "capture-delete ...".
    std::vector<std::string> Log;
};

Machine& Get();
void Reset();

// A fixed disk and a 1.44 MB diskette as DOS describes them.
DriveFacts FixedDisk(char letter);
DriveFacts Diskette1440(char letter);

}  // namespace HostSwap
