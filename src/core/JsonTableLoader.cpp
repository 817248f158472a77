#include "core/JsonTableLoader.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include <simdjson.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/TableValueConverter.h"

namespace {

// Texts of a scanned document that held escapes, unescaped. Sized for the
// whole document at its first escape (no text grows when unescaped), so that
// views into it stay valid to the end of the document.
struct UnescapedTexts {
    std::unique_ptr<char[]> bytes;
    size_t size = 0, used = 0;
};

}  // namespace

struct JsonTableReader::Impl {
    // The common shape is scanned in one pass over the text; anything else
    // (other keys, other key orders, escaped keys, "\u" escapes, faults) is
    // read again by the full parser, which decides what is accepted and says
    // why not.
    simdjson::dom::parser parser;
    std::vector<Column> columns;
    UnescapedTexts unescaped;
    // The rows read and not yet passed on (Rows), reused from run to run.
    std::vector<int> ids;
    std::vector<uint32_t> ends;
    std::vector<std::string_view> cells;
    size_t cellCount = 0;
    size_t cellRoom = 0;  // cells.size(), kept aside: it is tested on every cell

    // Rows are passed on in runs of this many: long enough that the call is
    // nothing beside the rows, short enough that their cells stay in cache.
    static constexpr size_t kRun = 256;

    [[gnu::always_inline]] void AddCell(const char* data, size_t size) {
        if (cellCount == cellRoom) cells.resize(cellRoom = std::max<size_t>(1024, cellRoom * 2));
        cells[cellCount++] = std::string_view(data, size);
    }
    void EndRow(int id, const RowsFn& onRows) {
        ids.push_back(id);
        ends.push_back(static_cast<uint32_t>(cellCount));
        if (ids.size() == kRun) Pass(onRows);
    }
    void Pass(const RowsFn& onRows) {
        if (!ids.empty()) onRows(Rows{ids, ends, std::span<const std::string_view>(cells).first(cellCount)});
        ClearRows();
    }
    void ClearRows() {
        ids.clear();
        ends.clear();
        cellCount = 0;
    }
    void Clear() {
        columns.clear();
        unescaped.used = 0;
        ClearRows();
    }

    bool ReadCommon(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows);
    bool ReadWhole(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows, std::string* error);
};

JsonTableReader::JsonTableReader() : impl(std::make_unique<Impl>()) {}
JsonTableReader::~JsonTableReader() = default;

namespace {

std::string At(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index) + ": "; }

// The first byte in [at, end) that ends the plain run of a JSON string: a
// quote, a backslash or a control byte; `end` when there is none.
[[gnu::always_inline]] inline const char* StringStop(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1F);
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                           _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));  // <= 0x1F
        if (const int mask = _mm_movemask_epi8(stops)) return at + std::countr_zero(static_cast<unsigned>(mask));
    }
#endif
    for (; at != end; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c == '"' || c == '\\' || c < 0x20) return at;
    }
    return end;
}

// A string unescaped: the position past its closing quote (null when it is
// no string the scanner reads) and its text. Returned by value, so that the
// scanner's common path keeps its text in registers.
struct UnescapedString {
    const char* next = nullptr;
    const char* data = nullptr;
    size_t size = 0;
};

// The rest of a string from `first`, whose plain run ends at `stop`,
// unescaped into `unescaped` (sized for a text of `textSize` bytes).
[[gnu::noinline]] UnescapedString Unescape(const char* first, const char* stop, const char* end, size_t textSize,
                                           UnescapedTexts& unescaped) {
    if (unescaped.size < textSize) {
        if (unescaped.used) return {};  // views into the old buffer are still held
        unescaped.size = textSize;
        unescaped.bytes = std::make_unique_for_overwrite<char[]>(textSize);
    }
    char* const out = unescaped.bytes.get() + unescaped.used;
    char* o = out;
    const char* run = first;
    while (stop != end && *stop == '\\') {
        std::memcpy(o, run, static_cast<size_t>(stop - run));
        o += stop - run;
        if (end - stop < 2) return {};
        switch (stop[1]) {
            case '"': *o++ = '"'; break;
            case '\\': *o++ = '\\'; break;
            case '/': *o++ = '/'; break;
            case 'b': *o++ = '\b'; break;
            case 'f': *o++ = '\f'; break;
            case 'n': *o++ = '\n'; break;
            case 'r': *o++ = '\r'; break;
            case 't': *o++ = '\t'; break;
            default: return {};  // "\u" and faults: the full parser's
        }
        run = stop + 2;
        stop = StringStop(run, end);
    }
    if (stop == end || *stop != '"') return {};  // unterminated, or a control byte
    std::memcpy(o, run, static_cast<size_t>(stop - run));
    o += stop - run;
    const size_t size = static_cast<size_t>(o - out);
    unescaped.used += size;
    return {stop + 1, out, size};
}

// A strict reader of the common document shape. Every step accepts only
// valid JSON, so a text it reads whole is one the full parser reads to the
// same values; on anything it does not know it stops (false), and the full
// parser takes over. UTF-8 is checked alongside (Utf8Ahead).
class ShapeScanner {
public:
    ShapeScanner(std::string_view text, UnescapedTexts& unescaped)
        : start(text.data()), at(text.data()), end(text.data() + text.size()), unescaped(unescaped) {}

    const char* const start;
    const char* at;
    const char* const end;

    [[gnu::always_inline]] void SkipBlanks() {
        // Most tokens follow one another with no blank: one test passes them.
        while (at != end && static_cast<unsigned char>(*at) <= ' ' &&
               (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
    }
    bool Take(char c) {
        SkipBlanks();
        if (at == end || *at != c) return false;
        ++at;
        return true;
    }
    // After the opening bracket: true when the list ends here (and takes the bracket).
    bool ListEnds() {
        SkipBlanks();
        if (at == end || *at != ']') return false;
        ++at;
        return true;
    }
    // After an element: true for a comma, false for the closing bracket
    // (taken too); `ok` turns false on anything else.
    bool NextElement(bool& ok) {
        SkipBlanks();
        if (at != end && *at == ',') {
            ++at;
            return true;
        }
        ok = at != end && *at == ']';
        if (ok) ++at;
        return false;
    }
    // After a cell: true, with the comma, its blank and the next cell's
    // opening quote taken, when that cell follows as the documents write it
    // (", \""); else nothing is taken.
    [[gnu::always_inline]] bool NextCell() {
        if (end - at < 4) return false;
        uint32_t word;
        std::memcpy(&word, at, 4);
        word &= 0xFFFFFFu;  // the three bytes ahead, first in the low byte
        if (word != (',' | ' ' << 8 | '"' << 16) && word != (',' | '\n' << 8 | '"' << 16)) return false;
        at += 3;
        return true;
    }
    // The text `literal` just here: taken, or nothing taken.
    [[gnu::always_inline]] bool Exactly(std::string_view literal) {
        if (static_cast<size_t>(end - at) < literal.size() || std::memcmp(at, literal.data(), literal.size()) != 0)
            return false;
        at += literal.size();
        return true;
    }
    // `"key":`, the key written without escapes.
    bool Key(std::string_view key) {
        SkipBlanks();
        if (static_cast<size_t>(end - at) < key.size() + 2 || at[0] != '"' ||
            std::memcmp(at + 1, key.data(), key.size()) != 0 || at[key.size() + 1] != '"')
            return false;
        at += key.size() + 2;
        return Take(':');
    }
    // A string value: where it stands in the text, or unescaped aside when
    // it holds an escape.
    [[gnu::always_inline]] bool String(const char*& data, size_t& size) { return Take('"') && StringRest(data, size); }
    // The same, its opening quote already taken.
    [[gnu::always_inline]] bool StringRest(const char*& data, size_t& size) {
        const char* const first = at;
        const char* stop = StringStop(at, end);
        if (stop != end && *stop == '"') {
            data = first;
            size = static_cast<size_t>(stop - first);
            at = stop + 1;
            return true;
        }
        const UnescapedString text = Unescape(first, stop, end, static_cast<size_t>(end - start), unescaped);
        at = text.next;
        data = text.data;
        size = text.size;
        return at != nullptr;
    }
    // The row id: a JSON integer within 32 bits, as the full parser reads it.
    bool Id(int& id) {
        SkipBlanks();
        const char* p = at;
        const bool negative = p != end && *p == '-';
        p += negative;
        int64_t value = 0;
        if (p != end && *p == '0') {
            if (negative) return false;  // "-0": left to the full parser
            ++p;
        } else {
            const char* const digits = p;
            if (end - p >= 8) {
                // The length of the run of digits from the next eight bytes at once.
                uint64_t word;
                std::memcpy(&word, p, 8);
                const uint64_t faults = TableValueConverter::NonDigitBytes(word);
                const uint64_t marks =
                    (((faults & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | faults) & 0x8080808080808080u;
                if (marks) {
                    const char* const stop = p + std::countr_zero(marks) / 8;
                    for (; p != stop; ++p) value = value * 10 + (*p - '0');
                }
            }
            if (p == digits) {
                // Read as they are counted; eleven digits already leave 32 bits.
                for (unsigned d; p != end && p - digits <= 10 && (d = static_cast<unsigned char>(*p) - '0') <= 9; ++p)
                    value = value * 10 + d;
            }
            if (p == digits || p - digits > 10) return false;  // none, or beyond 32 bits
        }
        if (p != end && (static_cast<unsigned>(*p - '0') <= 9 || *p == '.' || *p == 'e' || *p == 'E')) return false;
        value = negative ? -value : value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
        id = static_cast<int>(value);
        at = p;
        return true;
    }

    UnescapedTexts& unescaped;
};

// UTF-8 is checked a stretch ahead of the scan rather than in a pass of its
// own: the scan then reads bytes the check has just brought into cache.
// Stretches end before a byte that starts a character, so that the text is
// valid exactly when every stretch is.
class Utf8Ahead {
public:
    explicit Utf8Ahead(std::string_view text) : checked(text.data()), end(text.data() + text.size()) {}

    // Checks up to a stretch past `at`; false once a stretch is not valid.
    bool Ahead(const char* at) {
        while (checked != end && checked - at < static_cast<std::ptrdiff_t>(kStretch / 2)) {
            const char* stop = end - checked > static_cast<std::ptrdiff_t>(kStretch) ? checked + kStretch : end;
            if (stop != end) {
                int back = 0;
                while (back < 4 && (static_cast<unsigned char>(stop[-back]) & 0xC0) == 0x80) ++back;
                if (back == 4) return false;  // four continuation bytes in a row are never valid
                stop -= back;
            }
            if (!simdjson::validate_utf8(checked, static_cast<size_t>(stop - checked))) return false;
            checked = stop;
        }
        return true;
    }
    bool Rest() { return Ahead(end); }

private:
    static constexpr size_t kStretch = 16 * 1024;
    const char* checked;
    const char* const end;
};

}  // namespace

// {"listColumnInfo":[{"name":..,"dataType":..},..],"listFieldInfo":[{"ID":..,"listData":[..]},..]}
// with those keys in that order, unescaped, once each. False when the text is
// not of that shape or not valid there; the rows passed so far are then void.
bool JsonTableReader::Impl::ReadCommon(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows) {
    Utf8Ahead utf8(text);
    ShapeScanner scan(text, unescaped);
    if (!utf8.Ahead(scan.at)) return false;
    bool ok = true;
    if (!scan.Take('{') || !scan.Key("listColumnInfo") || !scan.Take('[')) return false;
    if (!scan.ListEnds()) {
        do {
            Column column;
            const char* data = nullptr;
            size_t size = 0;
            if (!scan.Take('{') || !scan.Key("name") || !scan.String(data, size)) return false;
            column.name = std::string_view(data, size);
            if (!scan.Take(',') || !scan.Key("dataType") || !scan.String(data, size) || !scan.Take('}')) return false;
            column.dataType = std::string_view(data, size);
            columns.push_back(column);
        } while (scan.NextElement(ok));
        if (!ok) return false;
    }
    if (!scan.Take(',') || !scan.Key("listFieldInfo") || !scan.Take('[')) return false;
    if (scan.ListEnds()) {
        onColumns(columns, 0);
    } else {
        bool first = true;
        do {
            scan.SkipBlanks();
            const char* const rowStart = scan.at;
            if (!utf8.Ahead(rowStart)) return false;
            int id = 0;
            // The keys as the documents write them are taken at once, else token by token.
            if (!(scan.Exactly("{\"ID\": ") || (scan.Take('{') && scan.Key("ID"))) || !scan.Id(id) ||
                !(scan.Exactly(", \"listData\": [") || (scan.Take(',') && scan.Key("listData") && scan.Take('['))))
                return false;
            if (!scan.ListEnds()) {
                if (!scan.Take('"')) return false;
                for (;;) {
                    const char* data = nullptr;
                    size_t size = 0;
                    if (!scan.StringRest(data, size)) return false;
                    AddCell(data, size);
                    if (scan.NextCell()) continue;
                    if (!scan.NextElement(ok)) break;
                    if (!scan.Take('"')) return false;
                }
                if (!ok) return false;
            }
            if (!scan.Take('}')) return false;
            if (first) {
                // The rows are about as long as the first: room for the rest
                // of the text in rows of its length, and a quarter more.
                const size_t rowBytes = static_cast<size_t>(scan.at - rowStart) + 1;
                const size_t left = static_cast<size_t>(scan.end - rowStart);
                onColumns(columns, std::min<size_t>(left / rowBytes * 5 / 4 + 1, text.size() / 22));
                first = false;
            }
            EndRow(id, onRows);
        } while (scan.NextElement(ok));
        if (!ok) return false;
    }
    Pass(onRows);
    // Nothing but blanks may follow the document.
    if (!scan.Take('}')) return false;
    scan.SkipBlanks();
    return scan.at == scan.end && utf8.Rest();
}

bool JsonTableReader::Read(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows, std::string* error) {
    impl->Clear();
    if (impl->ReadCommon(text, onColumns, onRows)) return true;
    impl->Clear();
    return impl->ReadWhole(text, onColumns, onRows, error);
}

bool JsonTableReader::Impl::ReadWhole(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows,
                                      std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };

    simdjson::dom::element root;
    if (auto err = parser.parse(text.data(), text.size(), true).get(root))
        return fail(std::string("not valid JSON (") + simdjson::error_message(err) + ")");
    if (root.is_null()) return fail("the document is null");
    simdjson::dom::object document;
    if (root.get_object().get(document)) return fail("the document is not an object");
    simdjson::dom::array columnList, rowList;
    if (document["listColumnInfo"].get_array().get(columnList)) return fail("no \"listColumnInfo\" list");
    if (document["listFieldInfo"].get_array().get(rowList)) return fail("no \"listFieldInfo\" list");

    size_t index = 0;
    for (simdjson::dom::element c : columnList) {
        simdjson::dom::object column;
        Column out;
        if (c.get_object().get(column)) return fail(At("column", index) + "not an object");
        if (column["name"].get_string().get(out.name)) return fail(At("column", index) + "no text \"name\"");
        if (column["dataType"].get_string().get(out.dataType))
            return fail(At("column", index) + "no text \"dataType\"");
        columns.push_back(out);
        ++index;
    }
    // A list's length comes from the parsed document, saturating for very long
    // lists; no row object is shorter than {"ID":0,"listData":[]}.
    onColumns(columns, std::min<size_t>(rowList.size(), text.size() / 22));

    index = 0;
    for (simdjson::dom::element r : rowList) {
        simdjson::dom::object row;
        if (r.get_object().get(row)) return fail(At("row", index) + "not an object");
        // One pass over the row's keys; the first of a repeated key counts.
        simdjson::dom::element idValue, listValue;
        bool hasId = false, hasList = false;
        for (simdjson::dom::key_value_pair field : row) {
            if (!hasId && field.key == "ID") {
                idValue = field.value;
                hasId = true;
            } else if (!hasList && field.key == "listData") {
                listValue = field.value;
                hasList = true;
            }
        }
        int64_t id = 0;
        simdjson::dom::array list;
        if (!hasId || idValue.get_int64().get(id) || id < std::numeric_limits<int>::min() ||
            id > std::numeric_limits<int>::max())
            return fail(At("row", index) + "no 32-bit integer \"ID\"");
        if (!hasList || listValue.get_array().get(list)) return fail(At("row", index) + "no \"listData\" list");
        for (simdjson::dom::element cell : list) {
            // Pointer and length fetched apart: copying the 16-byte view out of
            // its result on the stack stalls on every cell.
            const char* data = nullptr;
            size_t size = 0;
            if (cell.get_c_str().get(data) || cell.get_string_length().get(size))
                return fail(At("row", index) + "a cell that is not text");
            AddCell(data, size);
        }
        EndRow(static_cast<int>(id), onRows);
        ++index;
    }
    Pass(onRows);
    return true;
}

std::optional<JsonTable> JsonTableLoader::LoadJsonData(std::string_view text, std::string* error) {
    JsonTable table;
    JsonTableReader reader;
    const bool accepted = reader.Read(
        text,
        [&](std::span<const JsonTableReader::Column> columns, size_t rowCount) {
            table = JsonTable();  // the reader may start over
            table.listFieldInfo.reserve(rowCount);
            for (const auto& c : columns) table.listColumnInfo.push_back({std::string(c.name), std::string(c.dataType)});
        },
        [&](const JsonTableReader::Rows& rows) {
            for (size_t r = 0; r < rows.size(); ++r) {
                JsonTableRow& row = table.listFieldInfo.emplace_back();
                row.ID = rows.ids[r];
                const auto cells = rows.Cells(r);
                row.listData.assign(cells.begin(), cells.end());
            }
        },
        error);
    if (!accepted) return std::nullopt;
    return table;
}
