/*
 * Splits source names into base and extension and checks them before they are used as files.
 * CheckSourceName is for a name in the source directory and refuses drives and directories, while
 * CheckSourcePath accepts them and checks the last part. Both return the first problem found, so
 * the order of the tests decides what the user is told. The notice functions put a problem or a
 * DOS error into words.
 */
#include "config/source_name.h"

#include "runtime/dos_error_text.h"
#include "runtime/dos_path.h"

namespace {

constexpr char ExtensionDot = '.';
constexpr char Blank = ' ';
constexpr StringRef Forbidden = " +,;=[]\"/|<>";
// A source file is named in the source directory: a drive or a directory in
// the name would make it somewhere else.
constexpr StringRef PathCharacters = "\\:";
constexpr u16 BaseMax = 8;
constexpr u16 ExtMax = 3;
// The drive's colon follows its letter: "C:".
constexpr u16 DriveColonAt = 1;

// The first character of name among chars, or 0.
char FirstOf(StringRef name, StringRef chars) {
    for (u16 i = 0; i < name.Length; ++i)
        if (chars.Contains(name[i])) return name[i];
    return 0;
}

// The character a notice names: one that no DOS name holds before a path
// character.
char ForbiddenCharOf(StringRef name) {
    // The whole name is searched for the first set before the second: "A\B C" names the blank, not
    // the backslash.
    char c = FirstOf(name, Forbidden);
    return c != 0 ? c : FirstOf(name, PathCharacters);
}

}  // namespace

FixedString<3> SourceExtOf(StringRef name) {
    StringRef file = LastPart(name);
    // Find gives the length when there is no dot, so a name without one leaves nothing after it.
    // For Y.PAS.BAK, From leaves PAS.BAK and the next dot cuts it to PAS.
    StringRef ext = file.From(u16(file.Find(ExtensionDot) + 1));
    return FixedString<3>(ext.Left(ext.Find(ExtensionDot)));
}

FixedString<8> SourceBaseOf(StringRef name) {
    // Unlike SourceExtOf, this searches the whole string, directories included.
    u16 dot = name.Find(ExtensionDot);
    if (dot == name.Length) return FixedString<8>{};
    return FixedString<8>(name.Left(dot));
}

SourceNameProblem CheckSourceName(StringRef name, StringRef ext) {
    // Tested first, because an empty name has no extension either and would get the wrong notice.
    if (name.IsEmpty()) return SourceNameProblem::Empty;
    if (ext.IsEmpty()) return SourceNameProblem::NoExtension;
    // Only the extension is tested for wildcards: M*.PAS with the extension PAS passes.
    if (HasWildcard(ext)) return SourceNameProblem::WildcardExtension;
    if (ForbiddenCharOf(name) != 0) return SourceNameProblem::ForbiddenCharacter;
    // Without a dot Find gives the whole length, so the limit of 8 then covers the full name.
    if (name.Find(ExtensionDot) > BaseMax) return SourceNameProblem::LongBase;
    return SourceNameProblem::None;
}

char ForbiddenPathCharOf(StringRef path) {
    char c = FirstOf(path, Forbidden);
    if (c != 0) return c;
    // A backslash is allowed in a path, and so is a colon at index 1: C:\X.PAS passes, while
    // AB:X.PAS returns the colon at index 2.
    for (u16 i = 0; i < path.Length; ++i)
        if (path[i] == DriveColon && i != DriveColonAt) return DriveColon;
    return 0;
}

SourcePathProblem CheckSourcePath(StringRef path) {
    if (HasWildcard(path)) return SourcePathProblem::Wildcard;
    if (ForbiddenPathCharOf(path) != 0) return SourcePathProblem::ForbiddenCharacter;
    StringRef name = LastPart(path);
    if (name.IsEmpty()) return SourcePathProblem::NoFileName;
    u16 dot = name.Find(ExtensionDot);
    // This comes before the extension tests, so a name of nine characters without a dot is
    // LongBase, not NoExtension.
    if (dot > BaseMax) return SourcePathProblem::LongBase;
    StringRef ext = name.From(u16(dot + 1));
    if (ext.IsEmpty()) return SourcePathProblem::NoExtension;
    // Tested before the length: A.B.CDE leaves B.CDE, five characters, and is reported as
    // SecondDot rather than LongExtension.
    if (ext.Contains(ExtensionDot)) return SourcePathProblem::SecondDot;
    if (ext.Length > ExtMax) return SourcePathProblem::LongExtension;
    return SourcePathProblem::None;
}

SourceNotice SourceNameNotice(SourceNameProblem problem, StringRef name) {
    switch (problem) {
    case SourceNameProblem::Empty:
        return SourceNotice(StringRef(" Invalid Source File Name! Press Any Key. "));
    case SourceNameProblem::NoExtension:
        return SourceNotice(StringRef(" Source File must have a file extension! Press Any Key. "));
    case SourceNameProblem::WildcardExtension:
        // This is the longest notice, 59 characters of the 60 that SourceNotice holds.
        return SourceNotice(StringRef(" File Extension may not include \"?\" or \"*\"! Press Any Key. "));
    case SourceNameProblem::ForbiddenCharacter: {
        // The character is searched for again, so name must be the one that CheckSourceName
        // refused.
        char c = ForbiddenCharOf(name);
        if (c == Blank) return SourceNotice(StringRef(" File Name may not include blanks! Press Any Key. "));
        SourceNotice notice(StringRef(" File Name may not include \""));
        notice.Append(c);
        notice.Append(StringRef("\"! Press Any Key. "));
        return notice;
    }
    case SourceNameProblem::LongBase:
        return SourceNotice(StringRef(" File Name is longer than 8 characters! Press Any Key. "));
    case SourceNameProblem::None:
        break;
    }
    return SourceNotice{};
}

String255 SourceNotCreatedNotice(StringRef name, Dos::Error error) {
    return FileFailureNotice(StringRef("create"), name, error);
}
