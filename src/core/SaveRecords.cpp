#include "core/SaveRecords.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

namespace {

using Json = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// ---- writing ----
// Written straight into text: the records are small, and a save happens at
// every scene change, so no document tree is built on the way.

// Appends `v` as a JSON string: quotes, backslashes and control characters
// escaped, other text as it is; bytes that are not UTF-8 become U+FFFD, so
// the text always reads back.
void AppendString(std::string& out, std::string_view v) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < v.size()) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A multi-byte sequence: its length from the lead byte, then its continuation bytes.
        size_t len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        bool ok = len > 0 && i + len <= v.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(v[i + k]) & 0xC0) == 0x80;
        if (ok && len >= 3) {
            unsigned char c1 = static_cast<unsigned char>(v[i + 1]);
            // No overlong forms, no surrogates, nothing above U+10FFFF.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
                (c == 0xF4 && c1 > 0x8F))
                ok = false;
        }
        if (ok) {
            out.append(v.data() + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}

void AppendInteger(std::string& out, int64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

template <class T>
void AppendValue(std::string& out, const T& v);

struct Writer {
    std::string& out;
    bool first = true;
    template <class T>
    void operator()(const char* name, const T& field) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;  // member names are plain ASCII identifiers
        out += "\":";
        AppendValue(out, field);
    }
};

template <class T>
void AppendValue(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(out, static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(out, static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (v)
            AppendString(out, *v);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            AppendValue(out, v[i]);
        }
        out += ']';
    } else {
        out += '{';
        Writer w{out};
        T::Fields(v, w);
        out += '}';
    }
}

template <class T>
std::string Dump(const T& record) {
    std::string out;
    out.reserve(256);
    AppendValue(out, record);
    return out;
}

// ---- reading ----

bool ReadValue(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// Integers only: a float (1.5, 1e30) or an integer out of range keeps the default.
bool ReadInteger(const Json& j, int64_t lo, int64_t hi, int64_t& out) {
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t s = j.get<int64_t>();
        if (s < lo || s > hi) return false;
        out = s;
        return true;
    }
    return false;
}

bool ReadValue(const Json& j, int& out) {
    int64_t v = 0;
    if (!ReadInteger(j, INT_MIN, INT_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadValue(const Json& j, int64_t& out) {
    return ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}

bool ReadValue(const Json& j, std::string& out) {
    if (j.is_null()) {  // a string with no value reads as empty
        out.clear();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get_ref<const Json::string_t&>();
    return true;
}

bool ReadValue(const Json& j, std::optional<std::string>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get_ref<const Json::string_t&>();
    return true;
}

template <class E>
    requires std::is_enum_v<E>
bool ReadValue(const Json& j, E& out) {
    using U = std::underlying_type_t<E>;
    int64_t v = 0;
    // A number that is not a member stays a number, as the tables do.
    if (!ReadInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), v)) return false;
    out = static_cast<E>(static_cast<U>(v));
    return true;
}

template <class T>
bool ReadValue(const Json& j, std::vector<T>& out);

template <class T>
    requires(!std::is_enum_v<T> && !IsVector<T>::value && std::is_class_v<T> && !std::is_same_v<T, std::string>)
bool ReadValue(const Json& j, T& out);

struct Reader {
    const Json& obj;
    bool complete = true;  // every member present had a fitting type and range
    template <class T>
    void operator()(const char* name, T& field) {
        auto it = obj.find(name);
        if (it == obj.end()) return;
        if (!ReadValue(*it, field)) complete = false;
    }
};

template <class T>
    requires(!std::is_enum_v<T> && !IsVector<T>::value && std::is_class_v<T> && !std::is_same_v<T, std::string>)
bool ReadValue(const Json& j, T& out) {
    if (!j.is_object()) return false;
    T entry{};
    Reader r{j};
    T::Fields(entry, r);
    out = std::move(entry);
    return r.complete;
}

// A list present in the text replaces the field; elements of the wrong kind are left out.
template <class T>
bool ReadValue(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    bool complete = true;
    std::vector<T> list;
    list.reserve(j.size());
    for (const Json& e : j) {
        T value{};
        bool ok = ReadValue(e, value);
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
            // An entry object keeps its good members even when one is wrong.
            if (e.is_object()) list.push_back(std::move(value));
        } else {
            if (ok) list.push_back(std::move(value));
        }
        if (!ok) complete = false;
    }
    out = std::move(list);
    return complete;
}

// Builds a document from the parser's events and, when the text breaks off or
// turns to garbage, keeps what was complete before the fault: members and list
// elements already closed stay, an unfinished entry object is dropped, and so
// is a number that the text ends in (its last digits may have been cut).
class PartialDocument : public nlohmann::json_sax<Json> {
public:
    explicit PartialDocument(std::string_view text) : text(text) {}

    Json root;
    bool failed = false;
    bool duplicateMember = false;  // a member named twice in one object: the text is not one record

    bool null() override { return Add(Json(nullptr), false); }
    bool boolean(bool v) override { return Add(Json(v), false); }
    bool number_integer(number_integer_t v) override { return Add(Json(v), true); }
    bool number_unsigned(number_unsigned_t v) override { return Add(Json(v), true); }
    bool number_float(number_float_t v, const string_t&) override { return Add(Json(v), true); }
    bool string(string_t& v) override { return Add(Json(std::move(v)), false); }
    bool binary(binary_t&) override { return Add(Json(nullptr), false); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool key(string_t& k) override {
        pendingKey = std::move(k);
        lastWasNumber = false;
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        if (lastWasNumber && EndsInNumber()) Remove(lastAdded);
        // The outermost unfinished object below the root goes, with all it holds.
        for (size_t i = 1; i < stack.size(); ++i) {
            if (stack[i].node->is_object()) {
                Remove(stack[i].slot);
                break;
            }
        }
        stack.clear();
        return false;
    }

private:
    // Where a value sits: in its parent array (last element) or under a key.
    struct Slot {
        Json* parent = nullptr;
        std::string key;
    };
    struct Frame {
        Json* node;
        Slot slot;
    };

    // Pointers stay valid: values are only added to the innermost open
    // container, and object members are never moved by an insertion.
    Json* Place(Json&& v, Slot& slot) {
        if (stack.empty()) {
            root = std::move(v);
            slot = {};
            return &root;
        }
        Json* parent = stack.back().node;
        slot.parent = parent;
        if (parent->is_array()) {
            parent->push_back(std::move(v));
            return &parent->back();
        }
        slot.key = pendingKey;
        if (parent->contains(pendingKey)) duplicateMember = true;
        Json& member = (*parent)[pendingKey];
        member = std::move(v);
        return &member;
    }

    bool Add(Json&& v, bool isNumber) {
        Slot slot;
        Place(std::move(v), slot);
        lastAdded = std::move(slot);
        lastWasNumber = isNumber;
        return true;
    }

    bool Open(Json&& container) {
        Slot slot;
        Json* node = Place(std::move(container), slot);
        stack.push_back({node, std::move(slot)});
        lastWasNumber = false;
        return true;
    }

    bool Close() {
        stack.pop_back();
        lastWasNumber = false;
        return true;
    }

    bool EndsInNumber() const {
        size_t end = text.find_last_not_of(" \t\r\n");
        if (end == std::string_view::npos) return false;
        char c = text[end];
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    }

    void Remove(const Slot& slot) {
        if (!slot.parent) {  // the root itself
            root = Json();
            return;
        }
        if (slot.parent->is_array()) {
            if (!slot.parent->empty()) slot.parent->erase(slot.parent->size() - 1);
        } else {
            slot.parent->erase(slot.key);
        }
    }

    std::string_view text;
    std::vector<Frame> stack;
    std::string pendingKey;
    Slot lastAdded;
    bool lastWasNumber = false;
};

template <class T>
RecordReadResult Read(std::string_view text, T& record) {
    // The parser takes a NUL byte for the end of the text; what follows it
    // (and the NUL itself) is no part of a record we wrote.
    const size_t nul = text.find('\0');
    const std::string_view body = text.substr(0, nul);
    PartialDocument doc(body);
    Json::sax_parse(body.begin(), body.end(), &doc, nlohmann::detail::input_format_t::json, true);
    if (!doc.root.is_object()) return RecordReadResult::Damaged;
    Reader r{doc.root};
    T::Fields(record, r);
    if (doc.failed || nul != std::string_view::npos) return RecordReadResult::Damaged;
    return r.complete && !doc.duplicateMember ? RecordReadResult::Read : RecordReadResult::Partial;
}

}  // namespace

std::string ToJson(const UserSaveData& r) { return Dump(r); }
std::string ToJson(const QuestSaveData& r) { return Dump(r); }
std::string ToJson(const ActorSaveData& r) { return Dump(r); }
std::string ToJson(const NPCInfoSaveData& r) { return Dump(r); }
std::string ToJson(const MapSaveData& r) { return Dump(r); }
std::string ToJson(const InventorySaveData& r) { return Dump(r); }
std::string ToJson(const ForestUpgradeSaveData& r) { return Dump(r); }
std::string ToJson(const CafeSaveData& r) { return Dump(r); }
std::string ToJson(const GameOptionSaveData& r) { return Dump(r); }

RecordReadResult FromJson(std::string_view text, UserSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, QuestSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, ActorSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, NPCInfoSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, MapSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, InventorySaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, ForestUpgradeSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, CafeSaveData& r) { return Read(text, r); }
RecordReadResult FromJson(std::string_view text, GameOptionSaveData& r) { return Read(text, r); }
