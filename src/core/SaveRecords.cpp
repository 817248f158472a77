#include "core/SaveRecords.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// ---- writing ----

template <class T>
Ordered ToValue(const T& v);

struct Writer {
    Ordered& out;
    template <class T>
    void operator()(const char* name, const T& field) {
        out.emplace(name, ToValue(field));
    }
};

template <class T>
Ordered ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Ordered(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Ordered(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T>) {
        // Always the signed integer form, so ticks print exactly.
        return Ordered(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Ordered(v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return v ? Ordered(*v) : Ordered(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Ordered list = Ordered::array();
        list.get_ref<Ordered::array_t&>().reserve(v.size());
        for (const auto& e : v) list.push_back(ToValue(e));
        return list;
    } else {
        Ordered obj = Ordered::object();
        Writer w{obj};
        T::Fields(v, w);
        return obj;
    }
}

template <class T>
std::string Dump(const T& record) {
    // Replace, never throw, on text that is not UTF-8 (it can only come from code).
    return ToValue(record).dump(-1, ' ', false, Ordered::error_handler_t::replace);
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
// is a number just before the fault (its digits may have been cut).
class PartialDocument : public nlohmann::json_sax<Json> {
public:
    Json root;
    bool failed = false;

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
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        if (lastWasNumber && lastAdded.parent) Remove(lastAdded);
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

    static void Remove(const Slot& slot) {
        if (!slot.parent) return;
        if (slot.parent->is_array()) {
            if (!slot.parent->empty()) slot.parent->erase(slot.parent->size() - 1);
        } else {
            slot.parent->erase(slot.key);
        }
    }

    std::vector<Frame> stack;
    std::string pendingKey;
    Slot lastAdded;
    bool lastWasNumber = false;
};

template <class T>
RecordReadResult Read(std::string_view text, T& record) {
    PartialDocument doc;
    Json::sax_parse(text.begin(), text.end(), &doc, nlohmann::detail::input_format_t::json, true);
    if (!doc.root.is_object()) return RecordReadResult::Damaged;
    Reader r{doc.root};
    T::Fields(record, r);
    if (doc.failed) return RecordReadResult::Damaged;
    return r.complete ? RecordReadResult::Read : RecordReadResult::Partial;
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
