#include "runtime/dos_error_text.h"

#include "runtime/decimal.h"

namespace {

struct ErrorWords {
    Dos::Error Error;
    StringRef Words;
};

constexpr ErrorWords Table[] = {
    {Dos::Error::FileNotFound, "file not found"},
    {Dos::Error::PathNotFound, "path not found"},
    {Dos::Error::TooManyOpenFiles, "too many open files"},
    {Dos::Error::AccessDenied, "access denied"},
    {Dos::Error::NotEnoughMemory, "not enough memory"},
    {Dos::Error::BadEnvironment, "bad environment"},
    {Dos::Error::BadFormat, "not a program DOS can load"},
    {Dos::Error::InvalidDrive, "invalid drive"},
    {Dos::Error::WriteProtected, "disk write-protected"},
    {Dos::Error::DriveNotReady, "drive not ready"},
    {Dos::Error::DiskFull, "disk full"},
    {Dos::Error::CriticalFailed, "disk error"},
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
    DosErrorWords words(StringRef("DOS error "));
    words.Append(Decimal(u32(u16(error))));
    return words;
}

String255 FileFailureNotice(StringRef verb, StringRef name, Dos::Error error) {
    String255 notice(StringRef(" Cannot "));
    notice.Append(verb);
    notice.Append(' ');
    notice.Append(name);
    notice.Append(StringRef(": "));
    notice.Append(DosErrorText(error));
    notice.Append(StringRef("! Press Any Key. "));
    return notice;
}
