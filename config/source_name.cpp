#include "config/source_name.h"

#include "runtime/dos_path.h"

namespace {

constexpr char ExtensionDot = '.';
constexpr char Blank = ' ';
constexpr StringRef Forbidden = " +,;=[]\"/|<>";

// The first character of name that no DOS name holds, or 0.
char ForbiddenCharOf(StringRef name) {
    for (u16 i = 0; i < name.Length; ++i)
        if (Forbidden.Contains(name[i])) return name[i];
    return 0;
}

}  // namespace

FixedString<3> SourceExtOf(StringRef name) {
    StringRef file = LastPart(name);
    u16 dot = file.Find(ExtensionDot);
    return FixedString<3>(file.From(u16(dot + 1)));
}

FixedString<8> SourceBaseOf(StringRef name) {
    u16 dot = name.Find(ExtensionDot);
    if (dot == name.Length) return FixedString<8>{};
    return FixedString<8>(name.Left(dot));
}

SourceNameProblem CheckSourceName(StringRef name, StringRef ext) {
    if (name.IsEmpty()) return SourceNameProblem::Empty;
    if (ext.IsEmpty()) return SourceNameProblem::NoExtension;
    if (HasWildcard(ext)) return SourceNameProblem::WildcardExtension;
    if (ForbiddenCharOf(name) != 0) return SourceNameProblem::ForbiddenCharacter;
    return SourceNameProblem::None;
}

SourceNotice SourceNameNotice(SourceNameProblem problem, StringRef name) {
    switch (problem) {
    case SourceNameProblem::Empty:
        return SourceNotice(StringRef(" Invalid Source File Name! Press Any Key. "));
    case SourceNameProblem::NoExtension:
        return SourceNotice(StringRef(" Source File must have a file extension! Press Any Key. "));
    case SourceNameProblem::WildcardExtension:
        return SourceNotice(StringRef(" File Extension may not include \"?\" or \"*\"! Press Any Key. "));
    case SourceNameProblem::ForbiddenCharacter: {
        char c = ForbiddenCharOf(name);
        if (c == Blank) return SourceNotice(StringRef(" File Name may not include blanks! Press Any Key. "));
        SourceNotice notice(StringRef(" File Name may not include \""));
        notice.Append(c);
        notice.Append(StringRef("\"! Press Any Key. "));
        return notice;
    }
    case SourceNameProblem::None:
        break;
    }
    return SourceNotice{};
}
