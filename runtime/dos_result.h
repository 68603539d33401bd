#pragma once

#include "runtime/types.h"

namespace Dos {

// The DOS error codes the program meets, by DOS's own numbers; DOS may
// report any other, which an Error carries as it came.
enum class Error : u16 {
    InvalidFunction = 1,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    NotEnoughMemory = 8,
    BadEnvironment = 10,
    BadFormat = 11,
    InvalidDrive = 15,
    NoMoreFiles = 18,
    WriteProtected = 19,
    DriveNotReady = 21,
    DiskFull = 39,
    FileExists = 80,
    // A critical error that the runtime's handler failed, as DOS 3.1 and
    // later report it.
    CriticalFailed = 83,
};

// DOS numbers no error 0: a Result holds it for success.
constexpr Error NoError = Error(0);

// A value, or the error that kept it from being made: no allocation, nothing
// hidden. Trivially copyable and small, so that the DOS build returns one of
// 2, 4 or 8 bytes in registers.
template <typename T>
class [[nodiscard]] Result {
public:
    constexpr Result(T value) : value_(value) {}
    constexpr Result(Error error) : error_(error) {}

    constexpr bool IsOk() const { return error_ == NoError; }
    constexpr bool IsError() const { return error_ != NoError; }
    // NoError when there is a value.
    constexpr Error ErrorCode() const { return error_; }
    // The value; T's zero when there is an error.
    constexpr T Value() const { return value_; }
    constexpr T ValueOr(T fallback) const { return IsOk() ? value_ : fallback; }

private:
    T value_{};
    Error error_ = NoError;
};

// Success or an error.
template <>
class [[nodiscard]] Result<void> {
public:
    constexpr Result() = default;
    constexpr Result(Error error) : error_(error) {}

    constexpr bool IsOk() const { return error_ == NoError; }
    constexpr bool IsError() const { return error_ != NoError; }
    constexpr Error ErrorCode() const { return error_; }

private:
    Error error_ = NoError;
};

constexpr Result<void> Ok{};

static_assert(sizeof(Result<void>) == 2 && __is_trivially_copyable(Result<void>));
static_assert(sizeof(Result<u16>) == 4 && __is_trivially_copyable(Result<u16>));
// Handle 0 is standard input: a zero value is a value, not an error.
static_assert(Result<u16>(u16(0)).IsOk());

// Drops a result on purpose: a cleanup step after a failure that is reported
// already, or a step whose failure leaves the program nothing to do.
template <typename R>
constexpr void Ignore(const R&) {}

}  // namespace Dos
