#pragma once
// The content folder (content/ in the source tree unless set): scenes, object
// templates, tables, controllers, audio and art. Every path is relative to its
// root; a path that would leave the root ("..", absolute) is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Content {

void SetRoot(std::string root);   // default: the build's content folder
const std::string& Root();

// True for a relative path with no ".." piece and no drive or leading slash.
bool IsSafeRelativePath(std::string_view relative);

// The absolute file path, or nullopt (with a log line) for a refused path.
std::optional<std::string> Resolve(std::string_view relative);

// The whole file, or nullopt when refused, missing or unreadable (logged).
std::optional<std::string> ReadText(std::string_view relative);

// How deep objects and arrays may nest in a content document. Deeper ones are
// refused before they are parsed: the readers walk documents recursively and
// would run out of stack.
inline constexpr int kMaxJsonNesting = 512;
// True when the JSON `text` nests at most kMaxJsonNesting deep; otherwise logs
// one line naming `source` (a file or scene) and returns false.
bool CheckJsonNesting(std::string_view text, std::string_view source);
// ReadText for a JSON document, refused (logged) when nested too deep.
std::optional<std::string> ReadJsonText(std::string_view relative);

// Files directly inside a content folder whose names end with `extension`
// (e.g. ".json"), as relative paths sorted by name; empty when refused or missing.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

}  // namespace engine::Content
