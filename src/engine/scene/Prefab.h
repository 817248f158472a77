#pragma once
// Object templates and cloning. A template lives at a resource path:
// "Prefabs/System/X" is content/resources/Prefabs/System/X.json. Building a
// template or a clone runs the creation calls (Awake, OnEnable) of its active
// objects inside the call and returns the root.
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {
class Object;
}

namespace engine::Prefabs {

// nullptr (logged) when the path is refused, missing or malformed.
Object* Instantiate(std::string_view resourcePath, Object* parent = nullptr);
bool Exists(std::string_view resourcePath);
// Builds the single object tree of a template given as text (tests, generated content).
Object* InstantiateFromText(std::string_view json, std::string_view sourceName, Object* parent = nullptr);
// A copy of a live object and its subtree (local transform kept); references
// inside the copied tree point at the copies. Unregistered components are skipped (logged).
Object* Clone(Object* source, Object* parent = nullptr);
// Forgets every template read so far, and every override.
void ClearCache();
// Tests: the template at `resourcePath` is built from `json` in place of its
// file, wherever it is used, until ClearCache(). False (logged) when the path
// is refused or the text is not a template.
bool OverrideForTest(std::string_view resourcePath, std::string_view json);

// Engine-internal: scene files.
bool ValidateText(std::string_view json, const std::string& sourceName);
bool BuildScene(std::string_view json, const std::string& sourceName);

}  // namespace engine::Prefabs

namespace engine {
inline Object* Instantiate(std::string_view resourcePath, Object* parent = nullptr) {
    return Prefabs::Instantiate(resourcePath, parent);
}
}  // namespace engine
