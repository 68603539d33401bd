#pragma once

#include "runtime/types.h"

// A borrowed run of characters; not zero-terminated.
struct StringRef {
    const char* Data = nullptr;
    u16 Length = 0;

    constexpr StringRef() = default;
    constexpr StringRef(const char* data, u16 length) : Data(data), Length(length) {}
    template <size_t N>
    constexpr StringRef(const char (&literal)[N]) : Data(literal), Length(u16(N - 1)) {}

    static constexpr StringRef FromZeroTerminated(const char* text) {
        u16 n = 0;
        while (text[n] != 0) ++n;
        return StringRef(text, n);
    }

    constexpr char operator[](u16 i) const { return Data[i]; }
    constexpr bool IsEmpty() const { return Length == 0; }

    constexpr StringRef Left(u16 n) const { return StringRef(Data, n < Length ? n : Length); }
    constexpr StringRef From(u16 start) const {
        return start >= Length ? StringRef(Data + Length, 0) : StringRef(Data + start, u16(Length - start));
    }
    // Position of the first occurrence of c, or Length when there is none.
    constexpr u16 Find(char c) const {
        for (u16 i = 0; i < Length; ++i)
            if (Data[i] == c) return i;
        return Length;
    }
    constexpr bool Contains(char c) const { return Find(c) != Length; }

    constexpr bool operator==(StringRef other) const {
        if (Length != other.Length) return false;
        for (u16 i = 0; i < Length; ++i)
            if (Data[i] != other.Data[i]) return false;
        return true;
    }
};

// n characters from `from` to `to`, which may overlap: one block copy at run
// time (a loop moves a character in several instructions), a loop where the
// compiler evaluates it.
constexpr void CopyChars(char* to, const char* from, u16 n) {
    if (__builtin_is_constant_evaluated()) {
        for (u16 i = 0; i < n; ++i) to[i] = from[i];
        return;
    }
    __builtin_memmove(to, from, n);
}

// A length-prefixed string of at most Capacity characters, laid out as a length
// byte followed by the characters. Storing a longer value keeps its first
// Capacity characters.
template <u8 Capacity>
struct FixedString {
    u8 Length = 0;
    char Text[Capacity];

    static constexpr u8 MaxLength = Capacity;

    constexpr FixedString() = default;
    constexpr FixedString(StringRef value) { Assign(value); }
    template <size_t N>
    constexpr FixedString(const char (&literal)[N]) { Assign(StringRef(literal)); }

    constexpr operator StringRef() const { return StringRef(Text, Length); }
    constexpr StringRef Ref() const { return StringRef(Text, Length); }

    constexpr void Assign(StringRef value) {
        u16 n = value.Length < Capacity ? value.Length : Capacity;
        CopyChars(Text, value.Data, n);
        Length = u8(n);
    }
    constexpr FixedString& operator=(StringRef value) {
        Assign(value);
        return *this;
    }
    constexpr void Clear() { Length = 0; }

    constexpr void Append(StringRef value) {
        u16 room = u16(Capacity - Length);
        u16 n = value.Length < room ? value.Length : room;
        CopyChars(Text + Length, value.Data, n);
        Length = u8(Length + n);
    }
    constexpr void Append(char c) {
        if (Length < Capacity) Text[Length++] = c;
    }
    // Drops characters from the end so that at most n remain.
    constexpr void Truncate(u16 n) {
        if (n < Length) Length = u8(n);
    }

    constexpr bool IsEmpty() const { return Length == 0; }
    constexpr bool IsFull() const { return Length == Capacity; }
    constexpr char operator[](u16 i) const { return Text[i]; }
    constexpr char& operator[](u16 i) { return Text[i]; }
    constexpr char Last() const { return Length == 0 ? 0 : Text[Length - 1]; }
    constexpr bool operator==(StringRef other) const { return Ref() == other; }
};

using String255 = FixedString<255>;

// Copies value into buffer as a zero-terminated name for DOS; cut to fit.
template <u16 Size>
struct ZeroTerminated {
    char Text[Size];

    explicit ZeroTerminated(StringRef value) {
        u16 n = value.Length < Size - 1 ? value.Length : Size - 1;
        CopyChars(Text, value.Data, n);
        Text[n] = 0;
    }
};
