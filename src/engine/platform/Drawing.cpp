#include "engine/platform/Drawing.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/render/Art.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/platform/DrawingEffects.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Font.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/base/Screen.h"
#include "engine/store/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine::Drawing {
namespace {

constexpr float kPixelsPerUnit = 100;   // world size of a picture: its pixels / 100
constexpr int kRoundTex = 64;           // placeholder texture size, pixels
constexpr float kRoundRadius = 16;      // its corner radius, pixels
constexpr float kPlaceholderCorner = 12;// corner radius of a placeholder, local units (virtual pixels)
constexpr int kDotTex = 32;             // soft dot texture size, pixels
constexpr int kCloudDots = 16;          // dots of a particle stand-in cloud
constexpr float kCloudRadius = 0.6f;    // reach of the cloud, the object's local units
constexpr float kCloudMinPx = 12;       // the cloud's reach stays readable on screen,
constexpr float kCloudMaxPx = 120;      // whatever the object's scale, pixels
constexpr float kLineWidth = 0.05f;     // line width, world units (lines carry no width of their own)
constexpr float kLineMinPx = 2;         // thinnest line on screen, pixels
constexpr float kVirtualHeight = 720;   // virtual pixels up the screen (effect sizes are given in them)
constexpr float kBloomThreshold = 0.25f;// channel level above which bloom glows

// Local (y up) to SDL pixels (y down): p = o + ax * x + ay * y.
struct Affine {
    Vec2 o, ax, ay;
    Vec2 operator()(float x, float y) const { return o + ax * x + ay * y; }
};

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0, ascent = 0;
};

// Textures of one SDL renderer.
class Canvas {
public:
    explicit Canvas(SDL_Renderer* r) : renderer(r) {}
    ~Canvas() {
        if (rounded) SDL_DestroyTexture(rounded);
        if (dot) SDL_DestroyTexture(dot);
        if (scratch) SDL_DestroyTexture(scratch);
        for (auto& [k, t] : art)
            if (t.texture) SDL_DestroyTexture(t.texture);
        ClearTexts();
        ClearPlaceholders();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer;
    int width = 0, height = 0;        // drawing size (the screen's), pixels
    int outWidth = 0, outHeight = 0;  // the renderer's own size, pixels
    Stats stats;

    SDL_Texture* Rounded();
    SDL_Texture* Dot();
    // A streaming texture of at least that size for pixels put back after an effect.
    SDL_Texture* Scratch(int w, int h);
    const TextTexture* Art(const std::string& name);
    // A text in one colour (alpha aside), rendered once per face, size and colour.
    const TextTexture* Text(FontFace face, int px, const std::string& text, Color color = Color::White());
    // A placeholder of `w` x `h` pixels as drawn: the rounded shape in its
    // colour with its rim and, when `nameColor` is given, the name on it.
    SDL_Texture* Placeholder(const std::string& name, int w, int h, float radiusPx, Color fill, const Color* nameColor,
                             int namePx);

private:
    void ClearTexts() {
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        texts.clear();
    }
    void ClearPlaceholders() {
        for (auto& [k, t] : placeholders)
            if (t) SDL_DestroyTexture(t);
        placeholders.clear();
    }
    SDL_Texture* rounded = nullptr;
    SDL_Texture* dot = nullptr;
    SDL_Texture* scratch = nullptr;
    int scratchW = 0, scratchH = 0;
    std::unordered_map<std::string, TextTexture> art;
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<std::string, SDL_Texture*> placeholders;
    std::string textKey, placeholderKey;  // kept between lookups for their room
};

SDL_Texture* Canvas::Rounded() {
    if (rounded) return rounded;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kRoundTex, kRoundTex, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // White fill with a slightly darker rim, anti-aliased corners: tinting gives the colour.
    auto* px = static_cast<Uint32*>(s->pixels);
    const float r = kRoundRadius, n = static_cast<float>(kRoundTex);
    for (int y = 0; y < kRoundTex; ++y)
        for (int x = 0; x < kRoundTex; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cx = std::clamp(fx, r, n - r), cy = std::clamp(fy, r, n - r);
            float inside = r - std::hypot(fx - cx, fy - cy);  // distance inside the edge
            float a = Clamp01(inside + 0.5f);
            float v = inside < 2.5f ? 0.72f : 1.0f;
            Uint8 g = static_cast<Uint8>(v * 255), al = static_cast<Uint8>(a * 255);
            px[y * (s->pitch / 4) + x] = (Uint32(al) << 24) | (Uint32(g) << 16) | (Uint32(g) << 8) | g;
        }
    rounded = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (rounded) SDL_SetTextureBlendMode(rounded, SDL_BLENDMODE_BLEND);
    return rounded;
}

SDL_Texture* Canvas::Dot() {
    if (dot) return dot;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotTex, kDotTex, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // White, opaque at the centre and fading to nothing at the rim.
    auto* px = static_cast<Uint32*>(s->pixels);
    const float half = kDotTex / 2.0f;
    for (int y = 0; y < kDotTex; ++y)
        for (int x = 0; x < kDotTex; ++x) {
            float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            float a = Clamp01(1 - d);
            Uint8 al = static_cast<Uint8>(std::lround(a * a * (3 - 2 * a) * 255));
            px[y * (s->pitch / 4) + x] = (Uint32(al) << 24) | 0xFFFFFFu;
        }
    dot = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (dot) SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    return dot;
}

SDL_Texture* Canvas::Scratch(int w, int h) {
    if (scratch && scratchW >= w && scratchH >= h) return scratch;
    if (scratch) SDL_DestroyTexture(scratch);
    scratchW = std::max(w, scratchW);
    scratchH = std::max(h, scratchH);
    scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW, scratchH);
    if (scratch) SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    else scratchW = scratchH = 0;
    return scratch;
}

const TextTexture* Canvas::Art(const std::string& name) {
    auto it = art.find(name);
    if (it == art.end()) {
        TextTexture t;
        if (SDL_Surface* s = Art::detail::Surface(name)) {
            t.texture = SDL_CreateTextureFromSurface(renderer, s);
            t.w = s->w;
            t.h = s->h;
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        it = art.emplace(name, t).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

// Cache keys are written into a kept buffer: a frame looks up hundreds of them.
void AppendKeyPart(std::string& key, long v) {
    char digits[24];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}
void AppendKeyPart(std::string& key, char c) { key += c; }
void AppendKeyPart(std::string& key, const std::string& text) { key += text; }
void AppendKeyPart(std::string& key, SDL_Color c) { AppendKeyPart(key, long{(c.r << 16) | (c.g << 8) | c.b}); }

template <class... Parts>
void AppendKey(std::string& key, const Parts&... parts) {
    (AppendKeyPart(key, parts), ...);
}

const TextTexture* Canvas::Text(FontFace face, int px, const std::string& text, Color color) {
    SDL_Color rgb = ToSdl(color);
    rgb.a = 255;
    std::string& key = textKey;
    key.clear();
    AppendKey(key, long{static_cast<int>(face)}, '|', long{px}, '|', rgb, '|', text);
    auto it = texts.find(key);
    if (it != texts.end()) return it->second.texture ? &it->second : nullptr;
    if (texts.size() > 4096) ClearTexts();  // texts of earlier screens go; the visible ones come back
    TextTexture t;
    if (TTF_Font* f = Fonts::detail::Handle(face, px)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), rgb)) {
            t.texture = SDL_CreateTextureFromSurface(renderer, s);
            t.w = s->w;
            t.h = s->h;
            t.ascent = TTF_FontAscent(f);
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return texts.emplace(key, t).first->second.texture ? &texts[key] : nullptr;
}

SDL_Texture* Canvas::Placeholder(const std::string& name, int w, int h, float radiusPx, Color fill, const Color* nameColor,
                                 int namePx) {
    SDL_Color f = ToSdl(fill);
    SDL_Color ink = nameColor ? ToSdl(*nameColor) : SDL_Color{};
    std::string& key = placeholderKey;
    key.clear();
    AppendKey(key, long{w}, 'x', long{h}, '|', std::lround(radiusPx * 8), '|', f, '|');
    if (nameColor) AppendKey(key, ink, '|', long{namePx}, '|', name);
    auto it = placeholders.find(key);
    if (it != placeholders.end()) return it->second;
    if (placeholders.size() > 2048) ClearPlaceholders();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The rounded texture's look at this size: its rim and anti-aliased edge
    // scale with the corner, as its nine slices do when stretched.
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const float texelsPerPx = radiusPx > 1e-3f ? kRoundRadius / radiusPx : 0.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float a = 1, v = 1;
            if (texelsPerPx > 0) {
                float cx = std::clamp(fx, radiusPx, w - radiusPx), cy = std::clamp(fy, radiusPx, h - radiusPx);
                float inside = (radiusPx - std::hypot(fx - cx, fy - cy)) * texelsPerPx;  // in texels
                a = Clamp01(inside + 0.5f);
                v = inside < 2.5f ? 0.72f : 1.0f;
            }
            auto ch = [v](Uint8 c) { return static_cast<Uint32>(std::lround(c * v)); };
            px[y * pitch + x] = (static_cast<Uint32>(std::lround(a * 255)) << 24) | (ch(f.r) << 16) | (ch(f.g) << 8) | ch(f.b);
        }
    // The name at its size on screen, shrunk to fit the width, in ink at 80 %.
    TTF_Font* font = nameColor ? Fonts::detail::Handle(Fonts::FaceFor("", 'A'), namePx) : nullptr;
    if (SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr) {
        SDL_Surface* t = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(text);
        if (t) {
            float k = std::min(1.0f, (w - 4.0f) / std::max(1, t->w));
            int tw = std::max(1, static_cast<int>(std::lround(t->w * k))), th = std::max(1, static_cast<int>(std::lround(t->h * k)));
            int ox = (w - tw) / 2, oy = (h - th) / 2;
            const auto* tp = static_cast<const Uint32*>(t->pixels);
            const int tpitch = t->pitch / 4;
            const float inkA = nameColor->a;
            for (int y = std::max(0, -oy); y < th && oy + y < h; ++y)
                for (int x = std::max(0, -ox); x < tw && ox + x < w; ++x) {
                    int sx = std::min(t->w - 1, static_cast<int>(x / k)), sy = std::min(t->h - 1, static_cast<int>(y / k));
                    float ta = (tp[sy * tpitch + sx] >> 24) / 255.0f * inkA;
                    if (ta <= 0) continue;
                    Uint32& d = px[(oy + y) * pitch + ox + x];
                    float da = (d >> 24) / 255.0f;
                    auto mix = [&](int shift, Uint8 c) {
                        float dc = ((d >> shift) & 0xFF) * (1 - ta) + c * ta;
                        return static_cast<Uint32>(std::lround(std::clamp(dc, 0.0f, 255.0f))) << shift;
                    };
                    Uint32 outA = static_cast<Uint32>(std::lround(Clamp01(da + ta * (1 - da)) * 255));
                    d = (outA << 24) | mix(16, ink.r) | mix(8, ink.g) | mix(0, ink.b);
                }
            SDL_FreeSurface(t);
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    placeholders.emplace(key, tex);
    return tex;
}

// True when local x runs right and local y up on screen, unrotated: such
// pictures are copied whole instead of drawn as triangles.
bool Upright(const Affine& A) {
    return std::fabs(A.ax.y) < 1e-4f && std::fabs(A.ay.x) < 1e-4f && A.ax.x > 0 && A.ay.y < 0;
}

// The screen pixels of the local rectangle [x0, x1] x [y0, y1] under an upright mapping.
SDL_Rect UprightRect(const Affine& A, float x0, float x1, float y0, float y1) {
    auto px = [](float v) { return static_cast<int>(std::floor(v)); };
    int left = px(A.o.x + A.ax.x * x0), right = px(A.o.x + A.ax.x * x1);
    int top = px(A.o.y + A.ay.y * y1), bottom = px(A.o.y + A.ay.y * y0);
    return {left, top, right - left, bottom - top};
}

// Copies the part of a texture made for `whole` that falls inside `part` (both screen pixels), at an alpha.
void CopyPart(Canvas& c, SDL_Texture* tex, SDL_Rect whole, SDL_Rect part, float alpha) {
    SDL_Rect cut;
    if (!tex || !SDL_IntersectRect(&whole, &part, &cut)) return;
    SDL_Rect src{cut.x - whole.x, cut.y - whole.y, cut.w, cut.h};
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(Clamp01(alpha) * 255)));
    SDL_RenderCopy(c.renderer, tex, &src, &cut);
}

// A grid of cells (one cell for plain pictures, three by three for sliced ones),
// cut to [fx0, fx1] x [fy0, fy1] in local units, drawn as triangles.
void DrawGrid(Canvas& c, SDL_Texture* tex, const Affine& A, const std::vector<float>& xs, const std::vector<float>& us,
              const std::vector<float>& ys, const std::vector<float>& vs, float fx0, float fx1, float fy0, float fy1,
              Color color) {
    if (!tex) return;
    std::vector<float> cx, cu, cy, cv;
    auto cut = [](const std::vector<float>& p, const std::vector<float>& t, float lo, float hi, std::vector<float>& op,
                  std::vector<float>& ot) {
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            float a = std::max(p[i], lo), b = std::min(p[i + 1], hi);
            if (b <= a) continue;
            float span = p[i + 1] - p[i];
            auto at = [&](float x) { return span > 0 ? t[i] + (t[i + 1] - t[i]) * (x - p[i]) / span : t[i]; };
            op.push_back(a);
            op.push_back(b);
            ot.push_back(at(a));
            ot.push_back(at(b));
        }
    };
    cut(xs, us, fx0, fx1, cx, cu);
    cut(ys, vs, fy0, fy1, cy, cv);
    if (cx.empty() || cy.empty()) return;
    SDL_Color col = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t j = 0; j < cy.size(); j += 2)
        for (size_t i = 0; i < cx.size(); i += 2) {
            int base = static_cast<int>(verts.size());
            float x[2] = {cx[i], cx[i + 1]}, y[2] = {cy[j], cy[j + 1]};
            float u[2] = {cu[i], cu[i + 1]}, v[2] = {cv[j], cv[j + 1]};
            for (int k = 0; k < 4; ++k) {
                int xi = (k == 1 || k == 2) ? 1 : 0, yi = (k >= 2) ? 1 : 0;
                Vec2 p = A(x[xi], y[yi]);
                verts.push_back({{p.x, p.y}, col, {u[xi], v[yi]}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
    SDL_RenderGeometry(c.renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

struct Fill {
    float x0 = -1e9f, x1 = 1e9f, y0 = -1e9f, y1 = 1e9f;
};

// A picture over a local rectangle; `border` > 0 slices it (corners keep their size).
void DrawPicture(Canvas& c, SDL_Texture* tex, int tw, int th, const Affine& A, Rect r, float border, Fill f, Color color,
                 bool flipX = false, bool flipY = false) {
    float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    float vb = flipY ? 0.0f : 1.0f, vt = flipY ? 1.0f : 0.0f;  // texture v runs downwards
    if (border <= 0) {
        DrawGrid(c, tex, A, {r.x, r.x + r.width}, {u0, u1}, {r.y, r.y + r.height}, {vb, vt}, f.x0, f.x1, f.y0, f.y1, color);
        return;
    }
    float bx = std::min(border, r.width / 2), by = std::min(border, r.height / 2);
    float ub = std::min(0.5f, border / std::max(1, tw)), vbd = std::min(0.5f, border / std::max(1, th));
    float du = (u1 - u0), dv = (vt - vb);
    DrawGrid(c, tex, A, {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width},
             {u0, u0 + du * ub, u1 - du * ub, u1}, {r.y, r.y + by, r.y + r.height - by, r.y + r.height},
             {vb, vb + dv * vbd, vt - dv * vbd, vt}, f.x0, f.x1, f.y0, f.y1, color);
}

// A rounded shape coloured from the name, with the name written small on it.
void DrawPlaceholder(Canvas& c, const Affine& A, Rect r, const std::string& name, Fill f, Color tint, float corner,
                     Color light = Color::White()) {
    Color base = Art::PlaceholderColor(name);
    Color col{base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a};
    float radius = std::min({corner, r.width / 2, r.height / 2});
    Color ink{0.1f * light.r, 0.1f * light.g, 0.12f * light.b, 0.8f};
    if (Upright(A)) {
        SDL_Rect whole = UprightRect(A, r.x, r.x + r.width, r.y, r.y + r.height);
        if (whole.w <= 0 || whole.h <= 0) return;
        SDL_Rect part = UprightRect(A, std::max(r.x, f.x0), std::min(r.x + r.width, f.x1), std::max(r.y, f.y0),
                                    std::min(r.y + r.height, f.y1));
        bool named = !name.empty() && whole.h >= 10 && whole.w >= 16;
        int namePx = static_cast<int>(std::clamp(whole.h * 0.3f, 9.0f, 14.0f));
        CopyPart(c, c.Placeholder(name, whole.w, whole.h, radius * A.ax.x, col, named ? &ink : nullptr, namePx), whole, part,
                 tint.a);
        if (named) ++c.stats.texts;
        return;
    }
    DrawGrid(c, c.Rounded(), A, {r.x, r.x + radius, r.x + r.width - radius, r.x + r.width},
             {0, kRoundRadius / kRoundTex, 1 - kRoundRadius / kRoundTex, 1},
             {r.y, r.y + radius, r.y + r.height - radius, r.y + r.height}, {1, 1 - kRoundRadius / kRoundTex, kRoundRadius / kRoundTex, 0},
             f.x0, f.x1, f.y0, f.y1, col);
    // The name, at a fixed small size on screen, shrunk to fit the shape's width.
    float scaleX = std::hypot(A.ax.x, A.ax.y), scaleY = std::hypot(A.ay.x, A.ay.y);
    float wPx = r.width * scaleX, hPx = r.height * scaleY;
    if (name.empty() || hPx < 10 || wPx < 16) return;
    int px = static_cast<int>(std::clamp(hPx * 0.3f, 9.0f, 14.0f));
    FontFace face = Fonts::FaceFor("", 'A');
    const TextTexture* t = c.Text(face, px, name);
    if (!t) return;
    float k = std::min(1.0f, (wPx - 4) / t->w);
    float lw = t->w * k / scaleX, lh = t->h * k / scaleY;
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    ink.a *= tint.a;
    DrawGrid(c, t->texture, A, {cx - lw / 2, cx + lw / 2}, {0, 1}, {cy - lh / 2, cy + lh / 2}, {1, 0}, f.x0, f.x1, f.y0, f.y1, ink);
    ++c.stats.texts;
}

Affine ObjectToScreen(const Object* o, const Camera& cam, int screenH) {
    const Vec3 local[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Vec3 world[3], screen[3];
    o->TransformPoints(local, world);
    cam.WorldToScreenPoints(world, screen);
    auto flip = [&](Vec3 s) { return Vec2{s.x, screenH - s.y}; };
    Vec2 origin = flip(screen[0]);
    Vec2 ex = flip(screen[1]) - origin;
    Vec2 ey = flip(screen[2]) - origin;
    return {origin, ex, ey};
}

SDL_Rect ToSdlRect(Rect r, int screenH) {
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    int y0 = static_cast<int>(std::floor(screenH - (r.y + r.height))), y1 = static_cast<int>(std::ceil(screenH - r.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The screen rectangle a widget may draw in: the viewport cut by every clipping panel above.
bool ClipFor(const UIPanel* panel, const Camera& cam, SDL_Rect viewport, int screenH, SDL_Rect& out) {
    out = viewport;
    for (const UIPanel* p = panel; p; p = p->parentPanel()) {
        if (!p->clipping) continue;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec3 w : p->worldCorners()) {
            Vec3 s = cam.WorldToScreenPoint(w);
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        SDL_Rect clip = ToSdlRect({minX, minY, maxX - minX, maxY - minY}, screenH);
        SDL_Rect cut;
        if (!SDL_IntersectRect(&out, &clip, &cut)) return false;
        out = cut;
    }
    return true;
}

void DrawLabel(Canvas& c, UILabel& label, const Affine& A, Color final) {
    const TextLayout& layout = label.Layout();
    if (layout.lines.empty()) return;
    float scaleY = std::hypot(A.ay.x, A.ay.y), scaleX = std::hypot(A.ax.x, A.ax.y);
    int px = static_cast<int>(std::lround(layout.fontSize * scaleY));
    if (px < 3 || scaleX <= 0 || scaleY <= 0) return;
    Rect r = label.localRect();
    int row = static_cast<int>(label.pivot) / 3;  // 0 top, 1 middle, 2 bottom
    float block = layout.height;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height / 2 + block / 2 : r.y + block;
    UITextAlignment align = label.EffectiveAlignment();
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        float lx = align == UITextAlignment::Left ? r.x
                   : align == UITextAlignment::Right ? r.x + r.width - line.width
                                                     : r.x + (r.width - line.width) / 2;
        float baseline = top - i * layout.lineHeight - layout.fontSize * 0.95f;
        for (const TextSegment& seg : line.segments) {
            const TextTexture* t = c.Text(seg.face, px, seg.text, seg.color);
            if (!t) continue;
            float w = t->w / scaleX, h = t->h / scaleY, asc = t->ascent / scaleY;
            float x0 = lx + seg.x, y1 = baseline + asc;
            const float alpha = seg.color.a * final.a;
            if (Upright(A)) {
                // At its own size: one copy of the rendered text.
                SDL_Rect at = UprightRect(A, x0, x0 + w, y1 - h, y1);
                SDL_Rect whole{at.x, at.y, t->w, t->h};
                CopyPart(c, t->texture, whole, whole, alpha);
            } else {
                DrawGrid(c, t->texture, A, {x0, x0 + w}, {0, 1}, {y1 - h, y1}, {1, 0}, -1e9f, 1e9f, -1e9f, 1e9f,
                         {1, 1, 1, alpha});
            }
            ++c.stats.texts;
        }
    }
}

void DrawCaret(Canvas& c, UIInput& input, const Camera& cam) {
    UILabel* label = input.label.get();
    if (!label || !label->isActiveAndEnabled()) return;
    const TextLayout& layout = label->Layout();
    Affine A = ObjectToScreen(label->object(), cam, c.height);
    Rect r = label->localRect();
    float x = r.x + Fonts::Measure(label->font, layout.fontSize, CodePointPrefix(input.value(), input.caret()));
    if (label->EffectiveAlignment() == UITextAlignment::Center) x += (r.width - layout.width) / 2;
    else if (label->EffectiveAlignment() == UITextAlignment::Right) x += r.width - layout.width;
    float h = static_cast<float>(layout.fontSize);
    float y = r.y + (r.height - h) / 2;
    Color col = label->finalColor();
    DrawGrid(c, c.Rounded(), A, {x, x + 2}, {0.5f, 0.5f}, {y, y + h}, {0.5f, 0.5f}, -1e9f, 1e9f, -1e9f, 1e9f, col);
}

void DrawWidget(Canvas& c, UIWidget& w, const Camera& cam) {
    Color final = w.finalColor();
    if (final.a <= 0.001f) return;
    Affine A = ObjectToScreen(w.object(), cam, c.height);
    Rect r = w.localRect();
    if (auto* label = dynamic_cast<UILabel*>(&w)) {
        DrawLabel(c, *label, A, final);
        ++c.stats.widgets;
        return;
    }
    if (auto* sprite = dynamic_cast<UISprite*>(&w)) {
        if (sprite->spriteName.empty()) return;
        Fill f;
        if (sprite->type == UISpriteType::Filled) {
            float amount = Clamp01(sprite->fillAmount);
            if (amount <= 0) return;
            if (sprite->fillDirection == UIFillDirection::Horizontal) {
                if (sprite->invert) f.x0 = r.x + r.width * (1 - amount);
                else f.x1 = r.x + r.width * amount;
            } else {
                if (sprite->invert) f.y0 = r.y + r.height * (1 - amount);
                else f.y1 = r.y + r.height * amount;
            }
        }
        if (const TextTexture* pic = c.Art(sprite->spriteName)) {
            float border = sprite->type == UISpriteType::Sliced ? std::min(pic->w, pic->h) / 3.0f : 0.0f;
            DrawPicture(c, pic->texture, pic->w, pic->h, A, r, border, f, final);
        } else {
            DrawPlaceholder(c, A, r, sprite->spriteName, f, final, kPlaceholderCorner);
        }
        ++c.stats.widgets;
        return;
    }
    if (auto* tex = dynamic_cast<UITexture*>(&w)) {
        if (tex->texture.empty()) return;
        if (const TextTexture* pic = c.Art(tex->texture)) DrawPicture(c, pic->texture, pic->w, pic->h, A, r, 0, {}, final);
        else DrawPlaceholder(c, A, r, tex->texture, {}, final, kPlaceholderCorner);
        ++c.stats.widgets;
    }
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lit(Color a, Color light) { return {a.r * light.r, a.g * light.g, a.b * light.b, a.a}; }

// Pixels on screen per world unit through this camera.
float PixelsPerUnit(const Camera& cam) {
    return std::fabs(cam.WorldToScreenPoint({0, 1, 0}).y - cam.WorldToScreenPoint({0, 0, 0}).y);
}

Color MaterialColor(const Material& m);

void DrawSprite(Canvas& c, SpriteRenderer& s, const Camera& cam, Color light) {
    Color col = Times(s.color, MaterialColor(s.material));
    if (col.a <= 0.001f) return;
    col = Lit(col, light);
    Affine A = ObjectToScreen(s.object(), cam, c.height);
    if (const TextTexture* pic = c.Art(s.sprite)) {
        float w = pic->w / kPixelsPerUnit, h = pic->h / kPixelsPerUnit;
        DrawPicture(c, pic->texture, pic->w, pic->h, A, {-w / 2, -h / 2, w, h}, 0, {}, col, s.flipX, s.flipY);
    } else {
        // Placeholders are one unit square; characters and props show their object's name.
        DrawPlaceholder(c, A, {-0.5f, -0.5f, 1, 1}, s.object()->name, {}, col, 0.15f, light);
    }
    ++c.stats.sprites;
}

// A particle's colour: twice the "_TintColor" as particle shaders take it, else the "_Color".
Color ParticleColor(const Material& m) {
    if (!m.HasProperty("_TintColor")) return m.color();
    Color t = m.GetColor("_TintColor");
    return {Clamp01(2 * t.r), Clamp01(2 * t.g), Clamp01(2 * t.b), Clamp01(2 * t.a)};
}

// A small integer hash spread to 0..1, so every dot of every system keeps its own path.
float Spread(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777216.0f;
}

// The component keeps timing, not particles, so the drawing shows a stand-in:
// a cloud of soft dots born in turn at the object, drifting out and fading
// over their lifetime. Dots born before an emission ended run out; none are
// born after it.
void DrawParticles(Canvas& c, ParticleSystem& ps, const Camera& cam, Color light) {
    Color col = ParticleColor(ps.material);
    if (col.a <= 0.001f) return;
    col = Lit(col, light);
    SDL_Texture* dot = c.Dot();
    if (!dot) return;
    const float life = ps.startLifetime > 0 ? ps.startLifetime : 1.0f;
    // Seconds since the last birth, when emission has ended; below 0 while emitting.
    float ended = -1;
    if (!ps.isPlaying()) ended = life - ps.remainingLifetime();
    else if (!ps.isEmitting()) ended = ps.time() - ps.duration;
    // A single cycle starts empty; a looping one shows as already running.
    const float since = ps.loop ? 1e9f : ps.time();

    Affine A = ObjectToScreen(ps.object(), cam, c.height);
    float unitPx = (std::hypot(A.ax.x, A.ax.y) + std::hypot(A.ay.x, A.ay.y)) / 2;
    float reach = std::clamp(kCloudRadius * unitPx, kCloudMinPx, kCloudMaxPx);
    float dotR = std::max(3.0f, reach * 0.3f);
    uint32_t seed = 2166136261u;
    for (char ch : ps.object()->name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    const double now = Engine::Get().time;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (int i = 0; i < kCloudDots; ++i) {
        uint32_t h = seed + static_cast<uint32_t>(i) * 0x9e3779b9u;
        float birth = (i + Spread(h + 3)) / kCloudDots;  // births spread evenly over a lifetime
        float age = static_cast<float>(std::fmod(now + birth * life, static_cast<double>(life)));
        if (age > since || (ended >= 0 && age < ended)) continue;
        float t = age / life;
        float angle = Spread(h + 1) * 6.2831853f, out = (0.35f + 0.65f * Spread(h + 2)) * (0.2f + 0.8f * t);
        Vec2 p = A.o + Vec2{std::cos(angle), std::sin(angle)} * (reach * out);
        float a = col.a * std::min(1.0f, t / 0.1f) * (1 - t);
        SDL_Color sc = ToSdl({col.r, col.g, col.b, a});
        int base = static_cast<int>(verts.size());
        verts.push_back({{p.x - dotR, p.y - dotR}, sc, {0, 0}});
        verts.push_back({{p.x + dotR, p.y - dotR}, sc, {1, 0}});
        verts.push_back({{p.x + dotR, p.y + dotR}, sc, {1, 1}});
        verts.push_back({{p.x - dotR, p.y + dotR}, sc, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (verts.empty()) return;
    SDL_RenderGeometry(c.renderer, dot, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    ++c.stats.particles;
}

// The colour of a sprite, line or mesh: its material's "_Color", else twice a
// particle material's "_TintColor".
Color MaterialColor(const Material& m) {
    if (m.HasProperty("_Color") || !m.HasProperty("_TintColor")) return m.color();
    return ParticleColor(m);
}

// The polyline as one strip, mitred at the joins (sharp turns are cut off at twice the width).
void DrawLine(Canvas& c, LineRenderer& line, const Camera& cam, Color light) {
    const std::vector<Vec3>& world = line.positions();
    Color col = MaterialColor(line.material);
    if (world.size() < 2 || col.a <= 0.001f) return;
    SDL_Color sc = ToSdl(Lit(col, light));
    std::vector<Vec2> pts;
    for (Vec3 w : world) {
        Vec3 s = cam.WorldToScreenPoint(w);
        Vec2 p{s.x, c.height - s.y};
        if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) > 0.01f) pts.push_back(p);
    }
    if (pts.size() < 2) return;
    const float half = std::max(kLineMinPx, kLineWidth * PixelsPerUnit(cam)) / 2;
    auto normal = [&](size_t i) {  // of the segment from point i to i + 1
        Vec2 d = pts[i + 1] - pts[i];
        float len = std::hypot(d.x, d.y);
        return Vec2{-d.y / len, d.x / len};
    };
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 n;
        if (i == 0) n = normal(0) * half;
        else if (i + 1 == pts.size()) n = normal(i - 1) * half;
        else {
            Vec2 a = normal(i - 1), b = normal(i), m = a + b;
            float len = std::hypot(m.x, m.y);
            if (len < 1e-3f) n = a * half;  // the line turns back on itself
            else {
                m = m * (1 / len);
                float cosHalf = m.x * a.x + m.y * a.y;
                n = m * std::min(half / std::max(cosHalf, 1e-3f), 2 * half);
            }
        }
        verts.push_back({{pts[i].x + n.x, pts[i].y + n.y}, sc, {0, 0}});
        verts.push_back({{pts[i].x - n.x, pts[i].y - n.y}, sc, {0, 0}});
        if (i > 0) {
            int b = static_cast<int>(verts.size()) - 4;
            for (int k : {0, 1, 3, 0, 3, 2}) idx.push_back(b + k);
        }
    }
    SDL_RenderGeometry(c.renderer, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    ++c.stats.lines;
}

// The quad, one unit square on the object, with the material's picture (the
// placeholder shape coloured from its name without one). The texture offset
// shifts the picture, which repeats: each axis is cut where it wraps.
void DrawMesh(Canvas& c, MeshRenderer& m, const Camera& cam, Color light) {
    Color col = MaterialColor(m.material);
    if (col.a <= 0.001f) return;
    const std::string& name = m.material.mainTexture.empty() ? m.object()->name : m.material.mainTexture;
    SDL_Texture* tex = nullptr;
    if (const TextTexture* pic = c.Art(name)) {
        tex = pic->texture;
    } else {
        tex = c.Rounded();
        Color base = Art::PlaceholderColor(name);
        col = {col.r * base.r, col.g * base.g, col.b * base.b, col.a};
    }
    Vec2 off = m.material.mainTextureOffset;
    float fu = off.x - std::floor(off.x), fv = off.y - std::floor(off.y);
    float cutX = 0.5f - fu, cutY = 0.5f - fv;  // where u and v pass 1 and start again at 0
    // SDL's v runs down the picture; the offset's y moves it up.
    DrawGrid(c, tex, ObjectToScreen(m.object(), cam, c.height), {-0.5f, cutX, cutX, 0.5f}, {fu, 1, 0, fu},
             {-0.5f, cutY, cutY, 0.5f}, {1 - fv, 0, 1, 1 - fv}, -1e9f, 1e9f, -1e9f, 1e9f, Lit(col, light));
    ++c.stats.meshes;
}

// The world's light: the sum of colour times intensity over the lights of
// active objects, each channel held to 0..1. A scene without lights is drawn
// as authored; a switched-off light gives nothing, so its scene goes dark.
Color WorldLight(const Engine& e) {
    std::vector<Light*> lights = e.FindObjectsOfType<Light>();
    if (lights.empty()) return Color::White();
    Color sum{0, 0, 0, 1};
    for (const Light* l : lights) {
        if (!l->enabled()) continue;
        float k = std::max(0.0f, l->intensity);
        sum.r += l->color.r * k;
        sum.g += l->color.g * k;
        sum.b += l->color.b * k;
    }
    return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

// The blur and bloom effects on the camera's object, in component order, over
// what the camera has drawn: its viewport is read back, worked on and put back.
void ApplyEffects(Canvas& c, const Camera& cam, SDL_Rect vp) {
    struct Step {
        bool blur;
        float size, intensity;
    };
    std::vector<Step> steps;
    for (const auto& comp : cam.object()->components()) {
        if (!comp->enabled()) continue;
        if (auto* b = dynamic_cast<const BlurEffect*>(comp.get()); b && b->blurSize > 0) steps.push_back({true, b->blurSize, 0});
        if (auto* b = dynamic_cast<const BloomEffect*>(comp.get()); b && b->intensity > 0) steps.push_back({false, b->blurSize, b->intensity});
    }
    if (steps.empty()) return;
    // The renderer may be larger than the drawing size (a scaled window): read its own pixels.
    float sx = c.width > 0 ? static_cast<float>(c.outWidth) / c.width : 1;
    float sy = c.height > 0 ? static_cast<float>(c.outHeight) / c.height : 1;
    SDL_Rect out{static_cast<int>(std::lround(vp.x * sx)), static_cast<int>(std::lround(vp.y * sy)),
                 static_cast<int>(std::lround(vp.w * sx)), static_cast<int>(std::lround(vp.h * sy))};
    SDL_Rect whole{0, 0, c.outWidth, c.outHeight};
    if (!SDL_IntersectRect(&out, &whole, &out)) return;
    detail::Pixels px;
    px.width = out.w;
    px.height = out.h;
    px.data.resize(static_cast<size_t>(out.w) * out.h);
    if (SDL_RenderReadPixels(c.renderer, &out, SDL_PIXELFORMAT_ARGB8888, px.data.data(), out.w * 4) != 0) return;
    const float toPx = c.outHeight / kVirtualHeight;  // virtual pixels to the renderer's pixels
    for (const Step& st : steps) {
        int radius = static_cast<int>(std::lround(st.size * toPx));
        if (st.blur) detail::BoxBlur(px, std::max(1, radius));
        else detail::Bloom(px, std::max(1, radius), st.intensity, kBloomThreshold);
    }
    SDL_Texture* tex = c.Scratch(out.w, out.h);
    if (!tex) return;
    SDL_Rect src{0, 0, out.w, out.h};
    if (SDL_UpdateTexture(tex, &src, px.data.data(), out.w * 4) != 0) return;
    SDL_Rect dst{static_cast<int>(std::lround(out.x / sx)), static_cast<int>(std::lround(out.y / sy)),
                 static_cast<int>(std::lround(out.w / sx)), static_cast<int>(std::lround(out.h / sy))};
    SDL_RenderSetClipRect(c.renderer, &vp);
    SDL_RenderCopy(c.renderer, tex, &src, &dst);
    ++c.stats.effects;
}

// A world renderer in drawing order.
struct WorldItem {
    Renderer* renderer;
    SpriteRenderer* sprite = nullptr;
    ParticleSystem* particles = nullptr;
    LineRenderer* line = nullptr;
    MeshRenderer* mesh = nullptr;
    float z = 0;  // world depth, read once for the sort
};

void Draw(Canvas& c) {
    c.stats = {};
    SDL_Renderer* r = c.renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (!Engine::Current()) return;
    Engine& e = Engine::Get();

    std::vector<WorldItem> items;
    for (Renderer* rd : e.FindObjectsOfType<Renderer>()) {
        if (!rd->enabled()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(rd)) {
            if (!s->sprite.empty()) items.push_back({rd, s});
        } else if (auto* p = dynamic_cast<ParticleSystem*>(rd)) {
            if (p->IsAlive()) items.push_back({rd, nullptr, p});
        } else if (auto* l = dynamic_cast<LineRenderer*>(rd)) {
            if (l->positionCount() >= 2) items.push_back({rd, nullptr, nullptr, l});
        } else if (auto* m = dynamic_cast<MeshRenderer*>(rd)) {
            items.push_back({rd, nullptr, nullptr, nullptr, m});
        }
    }
    // Render queue, then far to near (larger z is farther), then sorting order; ties keep creation order.
    for (WorldItem& item : items) item.z = item.renderer->object()->position().z;
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& ia, const WorldItem& ib) {
        const Renderer* a = ia.renderer;
        const Renderer* b = ib.renderer;
        if (a->material.renderQueue != b->material.renderQueue) return a->material.renderQueue < b->material.renderQueue;
        if (ia.z != ib.z) return ia.z > ib.z;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UIDrawItem> widgets = CollectWidgets();
    const Color worldLight = WorldLight(e);

    for (Camera* cam : Camera::allCameras()) {
        ++c.stats.cameras;
        SDL_Rect vp = ToSdlRect(cam->pixelRect(), c.height);
        if (vp.w <= 0 || vp.h <= 0) continue;
        UICamera* uiCam = cam->object()->GetComponent<UICamera>();
        // Lights tint the world cameras only; widgets and interface cameras keep their colours.
        const Color light = uiCam ? Color::White() : worldLight;
        SDL_RenderSetClipRect(r, &vp);
        if (cam->clearFlags == CameraClearFlags::SolidColor || cam->clearFlags == CameraClearFlags::Skybox) {
            SDL_Color bg = ToSdl(Lit(cam->backgroundColor, light));
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(r, &vp);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const WorldItem& item : items) {
            if (!cam->DrawsLayer(item.renderer->object()->layer)) continue;
            if (item.sprite) DrawSprite(c, *item.sprite, *cam, light);
            else if (item.particles) DrawParticles(c, *item.particles, *cam, light);
            else if (item.line) DrawLine(c, *item.line, *cam, light);
            else if (item.mesh) DrawMesh(c, *item.mesh, *cam, light);
        }
        if (uiCam) {
            // Clips by panel, worked out once for this camera.
            std::unordered_map<const UIPanel*, std::pair<bool, SDL_Rect>> clips;
            for (const UIDrawItem& item : widgets) {
                if (item.camera != uiCam || !item.widget->Draws() || !cam->DrawsLayer(item.widget->object()->layer)) continue;
                auto found = clips.find(item.panel);
                if (found == clips.end()) {
                    SDL_Rect cut;
                    bool visible = ClipFor(item.panel, *cam, vp, c.height, cut);
                    found = clips.emplace(item.panel, std::make_pair(visible, cut)).first;
                }
                if (!found->second.first) continue;
                SDL_Rect clip = found->second.second;
                SDL_RenderSetClipRect(r, &clip);
                DrawWidget(c, *item.widget, *cam);
            }
            if (UIInput* in = UIInput::selection; in && UIInput::selection->isActiveAndEnabled() && UICamera::ForObject(in->object()) == uiCam) {
                SDL_RenderSetClipRect(r, &vp);
                DrawCaret(c, *in, *cam);
            }
        }
        ApplyEffects(c, *cam, vp);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// --- the drawing phase ---

struct Targets {
    std::map<SDL_Renderer*, std::unique_ptr<Canvas>> canvases;
    SDL_Renderer* window = nullptr;
    // The offscreen target of captures, kept between frames.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;
    Stats last;
    int capturesWritten = 0;  // captures whose file was written
    ~Targets() { DropSoft(); }
    void DropSoft() {
        if (soft) {
            canvases.erase(soft);
            SDL_DestroyRenderer(soft);
            soft = nullptr;
        }
        if (surface) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
    }
    Canvas& For(SDL_Renderer* r) {
        auto& slot = canvases[r];
        if (!slot) slot = std::make_unique<Canvas>(r);
        return *slot;
    }
};

Targets& T() {
    static Targets t;
    return t;
}

class DrawSystem : public System {
public:
    std::vector<std::string> captures;
    void OnDraw() override {
        for (const std::string& path : captures)
            if (SaveFrame(path)) ++T().capturesWritten;
        captures.clear();
        if (SDL_Renderer* w = T().window) {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(w, &width, &height);
            DrawFrame(w, width, height);
            SDL_RenderPresent(w);
        }
    }
};

}  // namespace

void DrawFrame(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    Canvas& c = T().For(renderer);
    c.outWidth = width;
    c.outHeight = height;
    // Drawing follows the screen size the game sees; a window larger on the desktop scales up.
    int sw = Screen::width(), sh = Screen::height();
    if (sw > 0 && sh > 0 && (sw != width || sh != height))
        SDL_RenderSetScale(renderer, static_cast<float>(width) / sw, static_cast<float>(height) / sh);
    else
        SDL_RenderSetScale(renderer, 1, 1);
    c.width = sw;
    c.height = sh;
    Draw(c);
    T().last = c.stats;
}

bool DrawOffscreen() {
    Targets& t = T();
    int w = Screen::width(), h = Screen::height();
    if (!t.surface || t.surface->w != w || t.surface->h != h) {
        t.DropSoft();
        t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (t.surface) t.soft = SDL_CreateSoftwareRenderer(t.surface);
        if (!t.soft) {
            Log::Error(std::string("drawing: no software renderer: ") + SDL_GetError());
            t.DropSoft();
            return false;
        }
    }
    DrawFrame(t.soft, w, h);
    return true;
}

namespace {
// The surface as an RGBA PNG at zlib's fastest level: screenshots favour speed over size.
bool WritePng(SDL_Surface* s, const std::string& path, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(s->w) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // read after a libpng error jumps back
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < s->h; ++y) {
            const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint32 p = px[x];  // ARGB8888
                row[x * 4 + 0] = static_cast<png_byte>(p >> 16);
                row[x * 4 + 1] = static_cast<png_byte>(p >> 8);
                row[x * 4 + 2] = static_cast<png_byte>(p);
                row[x * 4 + 3] = static_cast<png_byte>(p >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) why = "the PNG could not be written";
    return ok;
}
}  // namespace

bool SaveFrame(const std::string& path) {
    if (!DrawOffscreen()) return false;
    Targets& t = T();
    std::string why;
    if (!WritePng(t.surface, path, why)) {
        Log::Error("drawing: cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

void RequestCapture(std::string path) {
    if (!Engine::Current()) return;
    Engine::Get().GetSystem<DrawSystem>().captures.push_back(std::move(path));
}

Stats LastStats() { return T().last; }

int CapturesWritten() { return T().capturesWritten; }

void SetWindowRenderer(SDL_Renderer* renderer) {
    T().window = renderer;
    if (renderer && Engine::Current()) Engine::Get().GetSystem<DrawSystem>();
}

void ForgetRenderer(SDL_Renderer* renderer) {
    if (T().window == renderer) T().window = nullptr;
    T().canvases.erase(renderer);
}

}  // namespace engine::Drawing
