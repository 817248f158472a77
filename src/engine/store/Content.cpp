/*
 * Turns content-relative names into file paths under one process-wide root and reads text or lists
 * folders there. ReadText and List both go through Resolve, which applies the path check before
 * the disk is touched. ReadJsonText adds a nesting scan on top of ReadText. Failures come back as
 * nullopt or an empty list, not as exceptions thrown here.
 */
#include "engine/store/Content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine::Content {
namespace {
std::string& RootRef() {
    // Built on first use, so static initialisers in other files can call in early.
    static std::string root = HW_CONTENT_DIR;
    return root;
}
}  // namespace

void SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Root() { return RootRef(); }

bool IsSafeRelativePath(std::string_view relative) {
    if (relative.empty()) return false;
    if (relative.front() == '/' || relative.front() == '\\') return false;
    if (relative.find(':') != std::string_view::npos) return false;
    // The file is opened by a C string, which would end at an embedded NUL and name a different
    // file than the one checked.
    if (relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Whole pieces are compared: "a/../b" is refused at its second piece, while "a..b" passes.
    // With "a/", start reaches size() and the last piece is empty.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        std::string_view piece = relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resolve(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        Log::Error("content: refused path outside the content folder: \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    return Root() + "/" + std::string(relative);
}

std::optional<std::string> ReadText(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("content: missing file \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool CheckJsonNesting(std::string_view text, std::string_view source) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escape covers one character: in "\\" the second backslash clears the flag, so the
            // next quote closes the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Depth 512 passes; the 513th open bracket is refused.
            if (++depth > kMaxJsonNesting) {
                Log::Error("content: " + std::string(source) + " nests objects and arrays more than " +
                           std::to_string(kMaxJsonNesting) + " deep; refused");
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::optional<std::string> ReadJsonText(std::string_view relative) {
    auto text = ReadText(relative);
    // Absent text skips the scan, since ReadText has already logged why.
    if (text && !CheckJsonNesting(*text, "\"" + std::string(relative) + "\"")) return std::nullopt;
    return text;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    auto path = Resolve(folder);
    if (!path) return out;
    // With ec, a missing folder gives an empty range instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*path, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // The size test comes first, as the unsigned subtraction would wrap for shorter names.
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            out.push_back(std::string(folder) + "/" + name);
    }
    // Directory order is unspecified.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::Content
