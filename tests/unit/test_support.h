#pragma once

// What many unit tests share: the system's strings to and from std::string,
// and scripts of typed keys.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/fixed_string.h"

// A view of s; s must outlive it.
inline StringRef Ref(const std::string& s) { return StringRef(s.data(), uint16_t(s.size())); }
inline std::string Str(StringRef s) { return std::string(s.Data, s.Length); }

// Each character as the BIOS reports a typed character: no scan code.
inline std::vector<uint16_t> Typed(const std::string& s) {
    std::vector<uint16_t> keys;
    for (char c : s) keys.push_back(uint16_t(uint8_t(c)));
    return keys;
}

inline std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
