#include "config/apply_config.h"
#include "config/config_file.h"
#include "config/project_state.h"
#include "config/tools.h"
#include "runtime/case_map.h"
#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"

// Test driver for the configuration layer on real DOS. The command tail is a
// list of words, carried out in order:
//   ext=PAS    sets SourceExt          save     fills ProjectConfig, SaveConfig,
//                                               reports "saved=" and its result
//   load       LoadConfig, then reports the fields, WorkDir and the current directory
//   cd=DIR     EnterDirectory          set=NAME=VALUE   EnvAssign on the own block
//   env        reports the own block   restore  RestorePathAtShutdown
//   upper      LoadCountryCaseMap, then reports UpperChar of 80h to FFh
// Reports go to standard error, one "key=value" line each; byte strings in hex.
// A load reports the tools it found available as "enable=N" and the others
// as "disable=N", N the tool's menu key, for each tool that names a program.

namespace {

constexpr u16 TailOffset = 0x80;

using Line = FixedString<255>;

void Put(StringRef text) {
    Dos::Ignore(Dos::Write(Dos::StandardError, text.Data, text.Length));
}

void PutHex(StringRef bytes) {
    constexpr char Digits[] = "0123456789ABCDEF";
    for (u16 i = 0; i < bytes.Length; ++i) {
        char pair[2] = {Digits[u8(bytes[i]) >> 4], Digits[u8(bytes[i]) & 15]};
        Put(StringRef(pair, 2));
    }
}

void PutDecimal(u16 value) { Put(Decimal(value)); }

void Report(StringRef key, StringRef text) {
    Put(key);
    Put("=");
    Put(text);
    Put("\r\n");
}

void ReportHex(StringRef key, StringRef bytes) {
    Put(key);
    Put("=");
    PutHex(bytes);
    Put("\r\n");
}

DosDirectory CurrentDirectory() {
    DosDirectory dir;
    Dos::Ignore(CurrentDriveDirectory(dir));
    return dir;
}

void ReportTools(ToolSet available) {
    for (u16 i = 0; i < ToolCount; ++i) {
        if (Tools[i].Program == nullptr) continue;
        Put(available & ToolBit(i) ? StringRef("enable=") : StringRef("disable="));
        PutDecimal(u16(Tools[i].MenuKey));
        Put("\r\n");
    }
}

void ReportFields() {
    for (u16 i = 0; i < ConfigFieldCount; ++i) {
        Put("field");
        PutDecimal(u16(i + 1));
        Put("=");
        PutHex(ConfigFieldText(ProjectConfig, i));
        Put("\r\n");
    }
    Report("workdir", WorkDir);
    Report("cwd", CurrentDirectory());
}

// The block as DOS holds it, read without the code under test.
void ReportEnv() {
    // Described first: that may move the block to one with room to spare.
    ShellEnv env = FindOwnEnv();
    u16 segment = FarPeekWord(Runtime::PspSegment, Dos::PspEnvironmentOffset);
    u16 size = u16(FarPeekWord(u16(segment - 1), Dos::McbSizeOffset) * ParagraphBytes);
    Put("envsize=");
    PutDecimal(env.Size);
    Put(" mcbsize=");
    PutDecimal(size);
    Put("\r\nenv=");
    constexpr u16 PieceSize = 64;
    char piece[PieceSize];
    for (u16 at = 0; at < size; at = u16(at + PieceSize)) {
        u16 n = u16(size - at) < PieceSize ? u16(size - at) : PieceSize;
        FarRead(piece, segment, at, n);
        PutHex(StringRef(piece, n));
    }
    Put("\r\n");
}

void FillSample() {
    ProjectConfig = ConfigRecord{};
    ProjectConfig.SourceDir = StringRef("C:\\SRC\\");
    ProjectConfig.Path = StringRef(";C:\\TOOLS");
    ProjectConfig.Editor = StringRef("ED.EXE");
    ProjectConfig.EditorParams = StringRef(" /w ");
    ProjectConfig.Compiler = StringRef("C:\\TOOLS\\CC.EXE");
    ProjectConfig.RunDir = StringRef("C:\\SRC\\BIN\\");
    ProjectConfig.RunExt = StringRef("EXE");
}

void RecordHomeDir() { HomeDir = CurrentDirectory(); }

bool StartsWith(StringRef word, StringRef prefix) { return word.Left(prefix.Length) == prefix; }

void CarryOut(StringRef word) {
    if (StartsWith(word, "ext=")) {
        SourceExt = word.From(4);
    } else if (word == StringRef("save")) {
        FillSample();
        Report("saved", Decimal(u32(u16(SaveConfig().ErrorCode()))));
    } else if (word == StringRef("load")) {
        LoadConfig();
        ReportTools(ToolsAvailable());
        ReportFields();
    } else if (StartsWith(word, "cd=")) {
        Dos::Ignore(EnterDirectory(word.From(3)));
        Report("cwd", CurrentDirectory());
    } else if (StartsWith(word, "set=")) {
        StringRef rest = word.From(4);
        u16 eq = rest.Find('=');
        bool done = EnvAssign(FindOwnEnv(), rest.Left(eq), rest.From(u16(eq + 1)));
        Report("set", done ? StringRef("1") : StringRef("0"));
    } else if (word == StringRef("env")) {
        ReportEnv();
    } else if (word == StringRef("restore")) {
        RestorePathAtShutdown();
    } else if (word == StringRef("upper")) {
        LoadCountryCaseMap();
        char upper[128];
        for (u16 i = 0; i < 128; ++i) upper[i] = UpperChar(char(0x80 + i));
        ReportHex("upper", StringRef(upper, 128));
    }
}

}  // namespace

int ProgramMain() {
    RecordHomeDir();
    char tail[128];
    FarRead(tail, Runtime::PspSegment, TailOffset, sizeof tail);
    StringRef words(tail + 1, u8(tail[0]));
    while (!words.IsEmpty()) {
        u16 space = words.Find(' ');
        if (space != 0) CarryOut(words.Left(space));
        words = words.From(u16(space + 1));
    }
    return 0;
}
