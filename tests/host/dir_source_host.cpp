/*
 * Plays DOS directory searches over directories scripted by a test. First splits the pattern into
 * directory and mask, looks the directory up and sets a cursor in the shared state; Step moves
 * that cursor to the next entry that passes both the name and the attribute test. There is one
 * cursor, so a new First abandons the search before it.
 */
#include "tests/host/dir_source_host.h"

#include <map>

#include "runtime/dos.h"
#include "toolkit/dir_source.h"

namespace {

struct Directory {
    std::vector<HostDirSource::Item> Items;
    Dos::Error Error = Dos::NoError;
    int FailAfter = 0;
};

struct Search {
    // Points into the directories map, whose elements stay in place as others are added. Null
    // means no search is running, and Step then reports no more files.
    const Directory* In = nullptr;
    std::string Mask;
    Dos::Attribute Attributes = Dos::Attribute::None;
    size_t Next = 0;
    int Returned = 0;
};

struct State {
    std::string current = "C:\\";
    Dos::Error currentError = Dos::NoError;
    std::map<std::string, Directory> directories;
    std::vector<std::string> patterns;
    Search search;
};

State& S() {
    static State state;
    return state;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A name or mask as the eleven characters of a directory entry; "*" fills its
// part with "?".
std::string Expand(const std::string& name) {
    // The dot entries cannot be split at their dot, so they are padded as they stand.
    if (name == "." || name == "..") return (name + "           ").substr(0, 11);
    std::string base = name, ext;
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    auto field = [](const std::string& part, size_t width) {
        std::string out;
        for (char c : part) {
            if (out.size() == width) break;
            if (c == '*') {
                out.append(width - out.size(), '?');
                break;
            }
            out += c;
        }
        out.resize(width, ' ');
        return out;
    };
    return field(Upper(base), 8) + field(Upper(ext), 3);
}

bool Matches(const std::string& name, const std::string& mask) {
    std::string n = Expand(name), m = Expand(mask);
    // A "?" matches the padding too, so "*.*" also finds names without an extension.
    for (size_t i = 0; i < 11; ++i)
        if (m[i] != '?' && m[i] != n[i]) return false;
    return true;
}

// DOS lists normal files always and hidden, system, directory and label
// entries only when the search asks for them.
bool Admitted(Dos::Attribute attribute, Dos::Attribute search) {
    // Other bits, such as read-only, do not keep an entry out. A hidden directory needs both of
    // its bits in the search.
    constexpr Dos::Attribute Special =
        Dos::Attribute::Hidden | Dos::Attribute::System | Dos::Attribute::Directory | Dos::Attribute::VolumeLabel;
    return (attribute & Special & ~search) == Dos::Attribute::None;
}

Dos::Result<void> Step(DirSource::Entry& entry) {
    Search& s = S().search;
    if (s.In == nullptr) return Dos::Error::NoMoreFiles;
    // Counts entries handed out, not those skipped: with FailAfter 2, two entries come back and
    // the next call fails.
    if (s.In->Error != Dos::NoError && s.Returned >= s.In->FailAfter) return s.In->Error;
    while (s.Next < s.In->Items.size()) {
        const HostDirSource::Item& item = s.In->Items[s.Next++];
        if (!Matches(item.Name, s.Mask) || !Admitted(item.Attribute, s.Attributes)) continue;
        entry.Name = StringRef(item.Name.data(), uint16_t(item.Name.size()));
        entry.Attribute = item.Attribute;
        ++s.Returned;
        return Dos::Ok;
    }
    return Dos::Error::NoMoreFiles;
}

}  // namespace

namespace HostDirSource {

void Reset() { S() = State{}; }

void SetCurrentDirectory(const std::string& path, Dos::Error error) {
    S().current = path;
    S().currentError = error;
}

void AddDirectory(const std::string& path, std::vector<Item> items) { S().directories[path].Items = std::move(items); }

void FailDirectory(const std::string& path, Dos::Error error, int afterEntries) {
    // Creates the directory when it is not there yet; AddDirectory replaces only the items, so the
    // two may be called in either order.
    Directory& d = S().directories[path];
    d.Error = error;
    d.FailAfter = afterEntries;
}

const std::vector<std::string>& Patterns() { return S().patterns; }

}  // namespace HostDirSource

namespace DirSource {

Dos::Result<void> CurrentDirectory(DosDirectory& path) {
    if (S().currentError != Dos::NoError) return S().currentError;
    path = StringRef(S().current.data(), uint16_t(S().current.size()));
    return Dos::Ok;
}

Dos::Result<void> First(StringRef pattern, Dos::Attribute attributes, Entry& entry) {
    std::string p(pattern.Data, pattern.Length);
    S().patterns.push_back(p);
    size_t slash = p.rfind('\\');
    // The root keeps its backslash to fit its key: "C:\*.*" has it at index 2 and gives "C:\",
    // while "C:\TOOLS\*.*" gives "C:\TOOLS".
    std::string directory = p.substr(0, slash == 2 ? 3 : slash);
    Search& s = S().search;
    s = Search{};
    auto found = S().directories.find(directory);
    if (found == S().directories.end()) return Dos::Error::PathNotFound;
    s.In = &found->second;
    s.Mask = p.substr(slash + 1);
    s.Attributes = attributes;
    Dos::Result<void> step = Step(entry);
    // DOS tells a search that finds nothing from one that has run out, so only the first step
    // changes the error.
    if (step.ErrorCode() == Dos::Error::NoMoreFiles) return Dos::Error::FileNotFound;
    return step;
}

Dos::Result<void> Next(Entry& entry) { return Step(entry); }

}  // namespace DirSource
