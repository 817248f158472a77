#pragma once
// Name and value tables for enumerations, from one declaration each.
//
//   ENGINE_ENUM(WeatherType, int, None = 0, Rain = 1, Wind, HeavyRain)
//
// declares `enum class WeatherType : int` and its table. Names are exact and
// case-sensitive. A number that is not a member stays a number (saves and
// tables hold numbers); Name() of such a value is empty, never out of range.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumEntry {
    std::string name;
    long long value;
};

// Parses "A = 1, B, C = -3" into entries; values without "=" follow the previous one.
std::vector<EnumEntry> ParseEnumDeclaration(std::string_view text);

template <class E>
struct EnumTraits;  // specialised by ENGINE_ENUM

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Entries(); };

namespace detail {
const EnumEntry* FindEnumByName(std::span<const EnumEntry> entries, std::string_view name);
const EnumEntry* FindEnumByValue(std::span<const EnumEntry> entries, long long value);
}  // namespace detail

// Every member in declaration order.
template <DeclaredEnum E>
std::span<const EnumEntry> EnumEntries() {
    return EnumTraits<E>::Entries();
}

// The member's name, or "" for a value that is not a member.
template <DeclaredEnum E>
const std::string& EnumName(E value) {
    static const std::string empty;
    const EnumEntry* e = detail::FindEnumByValue(EnumEntries<E>(), static_cast<long long>(value));
    return e ? e->name : empty;
}

// The member of that exact name.
template <DeclaredEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const EnumEntry* e = detail::FindEnumByName(EnumEntries<E>(), name);
    if (!e) return std::nullopt;
    return static_cast<E>(e->value);
}

template <DeclaredEnum E>
bool IsEnumMember(long long value) {
    return detail::FindEnumByValue(EnumEntries<E>(), value) != nullptr;
}

template <DeclaredEnum E>
bool IsEnumMember(E value) {
    return IsEnumMember<E>(static_cast<long long>(value));
}

}  // namespace engine

#define ENGINE_ENUM(Name, Underlying, ...)                                          \
    enum class Name : Underlying { __VA_ARGS__ };                                   \
    template <>                                                                     \
    struct engine::EnumTraits<Name> {                                               \
        static std::span<const engine::EnumEntry> Entries() {                       \
            static const std::vector<engine::EnumEntry> entries =                   \
                engine::ParseEnumDeclaration(#__VA_ARGS__);                         \
            return entries;                                                         \
        }                                                                           \
    };
