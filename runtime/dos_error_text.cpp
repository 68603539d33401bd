/*
 * Looks a DOS error code up in a constant table and falls back to a built "DOS error N" when no
 * entry matches.
 */
#include "runtime/dos_error_text.h"

#include "runtime/decimal.h"

namespace {

struct ErrorWords {
    Dos::Error Error;
    StringRef Words;
};

constexpr ErrorWords Table[] = {
    {Dos::FileNotFound, "file not found"},
    {Dos::PathNotFound, "path not found"},
    {Dos::TooManyOpenFiles, "too many open files"},
    {Dos::AccessDenied, "access denied"},
    {Dos::NotEnoughMemory, "not enough memory"},
    {Dos::BadEnvironment, "bad environment"},
    {Dos::BadFormat, "not a program DOS can load"},
    {Dos::InvalidDrive, "invalid drive"},
    {Dos::WriteProtected, "disk write-protected"},
    {Dos::DriveNotReady, "drive not ready"},
    {Dos::DiskFull, "disk full"},
    {Dos::CriticalFailed, "disk error"},
};

// Runs at compile time only, so a table text longer than the returned string stops the build.
constexpr bool EveryEntryFits() {
    for (const ErrorWords& e : Table)
        if (e.Words.Length > DosErrorWords::MaxLength) return false;
    return true;
}
static_assert(EveryEntryFits());

}  // namespace

DosErrorWords DosErrorText(Dos::Error error) {
    for (const ErrorWords& e : Table)
        if (e.Error == error) return DosErrorWords(e.Words);
    // FileExists has no entry, so it gives "DOS error 80". The prefix's ten characters and at most
    // five digits stay within the 32.
    DosErrorWords words(StringRef("DOS error "));
    words.Append(Decimal(u32(error)));
    return words;
}
