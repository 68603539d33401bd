#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/dos.h"

// Control over the host stand-in of the directory source: a scripted tree of
// directories with full paths as keys ("C:\", "C:\TOOLS"), searched with the
// DOS rules for masks and attributes.
namespace HostDirSource {

struct Item {
    std::string Name;
    Dos::Attribute Attribute = Dos::Attribute::None;
};

// No directories; the current directory is "C:\".
void Reset();
void SetCurrentDirectory(const std::string& path, Dos::Error error = Dos::NoError);
// The entries in the order the search returns them, "." and ".." included
// only when listed here.
void AddDirectory(const std::string& path, std::vector<Item> items);
// Searches of path fail with error: at once, or after that many entries.
void FailDirectory(const std::string& path, Dos::Error error, int afterEntries = 0);
// Every pattern a search started with, in order.
const std::vector<std::string>& Patterns();

}  // namespace HostDirSource
