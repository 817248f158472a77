#pragma once
// The layer table: up to 32 named layers (content/layers.json), used by
// physics masks and camera culling. "Default" is layer 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class FieldValue;
class LoadContext;

// A set of layers, one bit per layer index. Reads and writes as a plain
// 32-bit number; content may also give it as a list of layer names,
// "Everything" or "Nothing".
struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;  // every layer by default
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t b) : bits(b) {}
    constexpr operator uint32_t() const { return bits; }
    constexpr bool Has(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
};
bool ReadField(const FieldValue& v, LayerMask& out, LoadContext& ctx);

}  // namespace engine

namespace engine::Layers {

// Reads content/layers.json ({"layers": ["Default", ...], "collisions": ...}); keeps the defaults when missing.
void LoadTable();
int IndexOf(std::string_view name);          // -1 when unknown
const std::string& NameOf(int index);        // "" when unknown
uint32_t Mask(std::initializer_list<std::string_view> names);  // bits of the named layers
void SetNameForTest(int index, std::string name);

// The collision table: whether colliders on two layers touch (symmetric; all
// pairs touch unless content/layers.json lists them under "collisions":
// {"ignore": [["LayerA", "LayerB"], ["LayerC", "*"], ...]}, "*" for every layer).
bool Collide(int layerA, int layerB);
void SetCollide(int layerA, int layerB, bool collide);
// Every layer touches every other again.
void ResetCollisions();

}  // namespace engine::Layers
