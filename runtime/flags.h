#pragma once

// Bit operations for an enum class whose enumerators are single bits. An enum
// takes part by specialising IsFlagEnum beside its declaration:
//     template <> inline constexpr bool IsFlagEnum<WindowOption> = true;
template <typename E>
inline constexpr bool IsFlagEnum = false;

template <typename E>
concept FlagEnum = IsFlagEnum<E>;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    return E(__underlying_type(E)(a) | __underlying_type(E)(b));
}

template <FlagEnum E>
constexpr E operator&(E a, E b) {
    return E(__underlying_type(E)(a) & __underlying_type(E)(b));
}

template <FlagEnum E>
constexpr E operator~(E a) {
    return E(__underlying_type(E)(~__underlying_type(E)(a)));
}

template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

// True when set holds every bit of flags.
template <FlagEnum E>
constexpr bool HasFlags(E set, E flags) {
    return (set & flags) == flags;
}
