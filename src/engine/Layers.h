#pragma once
// The layer table: up to 32 named layers (content/layers.json), used by
// physics masks and camera culling. "Default" is layer 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Layers {

// Reads content/layers.json ({"layers": ["Default", ...], "collisions": ...}); keeps the defaults when missing.
void LoadTable();
int IndexOf(std::string_view name);          // -1 when unknown
const std::string& NameOf(int index);        // "" when unknown
uint32_t Mask(std::initializer_list<std::string_view> names);  // bits of the named layers
void SetNameForTest(int index, std::string name);

}  // namespace engine::Layers
