#pragma once
// Pictures for sprites and textures: content/art/NAME.png when it exists,
// otherwise the drawing shows a placeholder (a rounded shape coloured from
// the name, with the name written small on it). Dropping a picture in
// replaces the placeholder with no code change.
#include <string>
#include <string_view>

#include "engine/base/Math.h"

struct SDL_Surface;

namespace engine::Art {

// Whether content/art/NAME.png exists and loads (names leaving the folder are refused).
bool Exists(std::string_view name);
// The picture's size in pixels; false without a picture.
bool Size(std::string_view name, int& width, int& height);
// The placeholder colour of a name: the same name always gives the same colour.
Color PlaceholderColor(std::string_view name);
// Forgets loaded pictures (tests that add files, content reloads).
void ClearCache();

namespace detail {
// The loaded picture (owned by the cache), or nullptr.
SDL_Surface* Surface(std::string_view name);
}  // namespace detail

}  // namespace engine::Art
