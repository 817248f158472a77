/*
 * Turns the source text of an enum's member list into name and value pairs, then finds entries in
 * such a list by linear scan. The parser cuts at each comma and carries a running value from one
 * member to the next, as the language does.
 */
#include "engine/base/Enum.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

// The casts matter: isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<EnumEntry> ParseEnumDeclaration(std::string_view text) {
    std::vector<EnumEntry> entries;
    long long next = 0;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Skips the gap after a trailing comma without using up a value.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string_view name = Trim(item.substr(0, eq));
        long long value = next;
        if (eq != std::string_view::npos) {
            std::string_view num = Trim(item.substr(eq + 1));
            bool negative = !num.empty() && num.front() == '-';
            // The sign comes off before the prefix test, and from_chars takes no 0x itself:
            // "-0x10" becomes "10" in base 16, then -16.
            if (negative) num = Trim(num.substr(1));
            int base = 10;
            if (num.size() > 2 && num[0] == '0' && (num[1] == 'x' || num[1] == 'X')) {
                base = 16;
                num.remove_prefix(2);
            }
            std::from_chars(num.data(), num.data() + num.size(), value, base);
            if (negative) value = -value;
        }
        entries.push_back({std::string(name), value});
        next = value + 1;
    }
    return entries;
}

namespace detail {

const EnumEntry* FindEnumByName(std::span<const EnumEntry> entries, std::string_view name) {
    for (const EnumEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Where members share a value, the first declared gives the name.
const EnumEntry* FindEnumByValue(std::span<const EnumEntry> entries, long long value) {
    for (const EnumEntry& e : entries)
        if (e.value == value) return &e;
    return nullptr;
}

}  // namespace detail
}  // namespace engine
