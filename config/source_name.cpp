#include "config/source_name.h"

namespace {
constexpr char ExtensionDot = '.';
}  // namespace

FixedString<3> SourceExtOf(StringRef name) {
    u16 dot = name.Find(ExtensionDot);
    return FixedString<3>(name.From(u16(dot + 1)));
}

FixedString<8> SourceBaseOf(StringRef name) {
    u16 dot = name.Find(ExtensionDot);
    if (dot == name.Length) return FixedString<8>{};
    return FixedString<8>(name.Left(dot));
}

bool HasWildcard(StringRef name) { return name.Contains('?') || name.Contains('*'); }

SourceNameProblem CheckSourceName(StringRef name, StringRef ext) {
    if (name.IsEmpty()) return SourceNameProblem::Empty;
    if (ext.IsEmpty()) return SourceNameProblem::NoExtension;
    if (HasWildcard(ext)) return SourceNameProblem::WildcardExtension;
    return SourceNameProblem::None;
}

StringRef SourceNameNotice(SourceNameProblem problem) {
    switch (problem) {
    case SourceNameProblem::Empty:
        return StringRef(" Invalid Source File Name! Press Any Key. ");
    case SourceNameProblem::NoExtension:
        return StringRef(" Source File must have a file extension! Press Any Key. ");
    case SourceNameProblem::WildcardExtension:
        return StringRef(" File Extension may not include \"?\" or \"*\"! Press Any Key. ");
    case SourceNameProblem::None:
        break;
    }
    return StringRef();
}
