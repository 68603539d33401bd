#pragma once

// What many unit tests share: the system's strings to and from std::string,
// scripts of typed keys, and names for the cases of parameterised tests.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/fixed_string.h"
#include "toolkit/keys.h"

inline constexpr char HexDigits[] = "0123456789ABCDEF";

// A view of s; s must outlive it.
inline StringRef Ref(const std::string& s) { return StringRef(s.data(), uint16_t(s.size())); }
inline std::string Str(StringRef s) { return std::string(s.Data, s.Length); }

// Each character as the BIOS reports a typed character: no scan code.
inline std::vector<uint16_t> Typed(const std::string& s) {
    std::vector<uint16_t> keys;
    for (char c : s) keys.push_back(uint16_t(uint8_t(c)));
    return keys;
}

// s with its control characters spelt out, for failure messages: "PATH=C:\<NUL>",
// "LINE<CR><LF>".
inline std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        uint8_t byte = uint8_t(c);
        if (c == '\r') out += "<CR>";
        else if (c == '\n') out += "<LF>";
        else if (byte == 0) out += "<NUL>";
        else if (byte == 0x1A) out += "<^Z>";
        else if (byte < 0x20) out += std::string("<") + HexDigits[byte >> 4] + HexDigits[byte & 0xF] + ">";
        else out += c;
    }
    return out;
}

inline std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A case's name as ctest and --gtest_filter show it (letters, digits and '_'
// only): the letters and digits of text, each run of other characters one '_'
// between them; "Empty" for "", "Blank" for blanks alone.
inline std::string CaseName(const std::string& text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (!name.empty()) return name;
    return text.empty() ? "Empty" : text.find_first_not_of(' ') == std::string::npos ? "Blank" : "Punctuation";
}

// A key as a case's name: "Up", "CtrlK", "y", "Key3C00".
inline std::string KeyName(uint16_t key) {
    struct Named {
        uint16_t Key;
        const char* Name;
    };
    constexpr uint16_t F1 = 0x3B00;
    constexpr Named Names[] = {
        {Key::Break, "Break"},       {Key::Enter, "Enter"},         {Key::CtrlEnter, "CtrlEnter"},
        {Key::Escape, "Escape"},     {Key::Tab, "Tab"},             {Key::ShiftTab, "ShiftTab"},
        {Key::Backspace, "Backspace"}, {Key::Up, "Up"},             {Key::Down, "Down"},
        {Key::Left, "Left"},         {Key::Right, "Right"},         {Key::Home, "Home"},
        {Key::End, "End"},           {Key::PageUp, "PageUp"},       {Key::PageDown, "PageDown"},
        {Key::Insert, "Insert"},     {Key::Delete, "Delete"},       {Key::CtrlLeft, "CtrlLeft"},
        {Key::CtrlRight, "CtrlRight"}, {F1, "F1"},
    };
    for (const Named& n : Names)
        if (n.Key == key) return n.Name;
    char c = char(Key::Char(key));
    if (std::isalnum(static_cast<unsigned char>(c))) return std::string(1, c);
    if (c >= Key::Ctrl('A') && c <= Key::Ctrl('Z')) return std::string("Ctrl") + char('A' - 1 + c);
    std::string name = "Key";
    for (int shift = 12; shift >= 0; shift -= 4) name += HexDigits[(key >> shift) & 0xF];
    return name;
}

// A script of keys as a case's name: "Home_Left_Backspace_a".
inline std::string KeysName(const std::vector<uint16_t>& keys) {
    std::string name;
    for (uint16_t key : keys) name += (name.empty() ? "" : "_") + KeyName(key);
    return keys.empty() ? "NoKey" : name;
}

// A number as a case's name: "40000", "Minus1".
inline std::string NumberName(long long n) { return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n); }
