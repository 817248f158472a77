#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Art.h"
#include "engine/render/CameraEffects.h"
#include "engine/platform/Drawing.h"
#include "engine/platform/DrawingEffects.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::Drawing::detail::Pixels;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb ToRgb(uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

bool Near(Rgb a, Rgb b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A saved frame, read back; pixels are addressed from the top-left as in the file.
struct Frame {
    SDL_Surface* s = nullptr;
    explicit Frame(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    explicit Frame(SDL_Surface* own) : s(own) {}
    ~Frame() {
        if (s) SDL_FreeSurface(s);
    }
    Frame(const Frame&) = delete;
    Rgb At(int x, int y) const { return ToRgb(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]); }
    // Pixels of the box [x0, x1) x [y0, y1) that differ from `bg` by more than a rounding step.
    int CountOff(int x0, int y0, int x1, int y1, Rgb bg) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !Near(At(x, y), bg);
        return n;
    }
};

class DrawingEffects : public test::EngineTest {
protected:
    // The pictures stay behind for a look when a case fails.
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(Dir(), ec);
    }
    static fs::path Dir() { return fs::temp_directory_path() / ("hw-drawfx-" + std::to_string(::getpid())); }
    fs::path Out(const std::string& name) {
        fs::create_directories(Dir());
        return Dir() / name;
    }
    // Draws the current state to a PNG and reads it back.
    std::unique_ptr<Frame> Shot(const std::string& name) {
        fs::path out = Out(name);
        if (!engine::Drawing::SaveFrame(out.string())) return nullptr;
        auto f = std::make_unique<Frame>(out.string());
        return f->s ? std::move(f) : nullptr;
    }
    // A world camera over a grey background (5 units up from the centre: 72 pixels a unit).
    engine::Object* GreyWorld() {
        EXPECT_TRUE(LoadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#808080"}]}]})"));
        return engine.Find("Main Camera");
    }
};

constexpr Rgb kGrey{128, 128, 128};

// The fixture: a grey world under an orange-red light, a spark cloud on the
// left, a cyan rope on the right and an interface badge in the corner.
TEST_F(DrawingEffects, FixtureSceneShowsLightParticlesAndLine) {
    ASSERT_TRUE(LoadSceneFixture("drawing/EffectsShot.json"));
    StepSeconds(1.0f);
    auto f = Shot("effects_shot.png");
    ASSERT_TRUE(f);
    engine::Drawing::Stats st = engine::Drawing::LastStats();
    EXPECT_EQ(st.particles, 1);
    EXPECT_EQ(st.lines, 1);
    EXPECT_EQ(st.sprites, 1);

    const Rgb lit{128, 64, 32};  // grey times the light (1, 0.5, 0.25)
    EXPECT_EQ(f->At(640, 620), lit) << "background";
    EXPECT_EQ(f->At(1270, 10), lit);
    // The rope: from (1, -2) to (5, -2) to (5, 2), cyan under the light.
    const Rgb rope{0, 128, 64};
    EXPECT_EQ(f->At(640 + 3 * 72, 360 + 2 * 72), rope) << "along the first piece";
    EXPECT_EQ(f->At(640 + 5 * 72, 360), rope) << "along the second piece";
    EXPECT_EQ(f->At(640 + 5 * 72, 360 + 2 * 72), rope) << "at the corner";
    EXPECT_EQ(f->At(640 + 3 * 72, 360 + 2 * 72 + 4), lit) << "thin: 0.05 units";
    EXPECT_EQ(f->At(640 + 3 * 72, 360 + 2 * 72 - 4), lit);
    // The sparks around (-4, 0): some dots lit, nothing far from the object.
    const int sx = 640 - 4 * 72, sy = 360;
    EXPECT_GT(f->CountOff(sx - 60, sy - 60, sx + 60, sy + 60, lit), 200);
    EXPECT_EQ(f->CountOff(sx - 150, sy - 150, sx - 100, sy + 150, lit), 0);
    // The badge is interface: its placeholder colour comes through untinted.
    engine::Color badge = engine::Art::PlaceholderColor("badge");
    Rgb want{int(std::lround(badge.r * 255)), int(std::lround(badge.g * 255)), int(std::lround(badge.b * 255))};
    EXPECT_TRUE(Near(f->At(140, 720 - 110 - 35), want, 3)) << f->At(140, 720 - 110 - 35) << " vs " << want;
}

}  // namespace

namespace {

// Lights add colour times intensity per channel, held to full; the world
// cameras multiply by that, clear colour included.
TEST_F(DrawingEffects, LightsTintTheWorld) {
    struct L {
        engine::Color color;
        float intensity;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        std::vector<L> lights;
        Rgb background;
    };
    const Case cases[] = {
        {"no light: as authored", {}, kGrey},
        {"white", {{engine::Color::White(), 1}}, kGrey},
        {"dim red", {{{1, 0, 0, 1}, 0.5f}}, {64, 0, 0}},
        {"red and blue add", {{{1, 0, 0, 1}, 1}, {{0, 0, 1, 1}, 1}}, {128, 0, 128}},
        {"too bright is full", {{{1, 1, 1, 1}, 0.75f}, {{1, 1, 1, 1}, 0.75f}}, kGrey},
        {"switched off: dark", {{engine::Color::White(), 1, false}}, {0, 0, 0}},
        {"only the lit one counts", {{{0, 1, 0, 1}, 1}, {engine::Color::White(), 1, false}}, {0, 128, 0}},
        {"negative intensity gives nothing", {{{1, 1, 1, 1}, -2}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GreyWorld();
        for (const L& l : c.lights) {
            auto* light = Make("Light")->AddComponent<engine::Light>();
            light->color = l.color;
            light->intensity = l.intensity;
            light->SetEnabled(l.enabled);
        }
        Step();
        auto f = Shot(std::string("light_") + std::to_string(&c - cases) + ".png");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->At(640, 360), c.background);
    }
}

}  // namespace

namespace {

// The dot cloud follows the system's timing: it shows while emitting or while
// particles live, and is gone once the last one has run out.
TEST_F(DrawingEffects, ParticleCloudFollowsEmissionAndLifetime) {
    struct Case {
        const char* name;
        bool loop, playOnAwake;
        float stopAfter;  // seconds after the start, < 0 for never
        float shotAt;     // seconds after the start
        bool dots;
    };
    const Case cases[] = {
        {"looping, playing", true, true, -1, 3.0f, true},
        {"just stopped: live particles stay", true, true, 3.0f, 3.1f, true},
        {"stopped a lifetime ago: gone", true, true, 3.0f, 4.1f, false},
        {"one cycle, emitting", false, true, -1, 0.3f, true},
        {"one cycle, past emission, particles live", false, true, -1, 0.9f, true},
        {"one cycle, over", false, true, -1, 1.6f, false},
        {"never played", true, false, -1, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
        ASSERT_TRUE(LoadScene(R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#808080"}]},
            {"name": "Sparks", "position": [-4, 0, 0],
             "components": [{"type": "ParticleSystem", "duration": 0.5, "startLifetime": 1, "loop": )" +
                              flag(c.loop) + R"(, "playOnAwake": )" + flag(c.playOnAwake) + "}]}]}"));
        auto* ps = engine.Find("Sparks")->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(ps);
        if (c.stopAfter >= 0) {
            StepSeconds(c.stopAfter);
            ps->Stop();
            StepSeconds(c.shotAt - c.stopAfter);
        } else {
            StepSeconds(c.shotAt);
        }
        auto f = Shot(std::string("sparks_") + std::to_string(&c - cases) + ".png");
        ASSERT_TRUE(f);
        const int x = 640 - 4 * 72, y = 360;
        int lit = f->CountOff(x - 80, y - 80, x + 80, y + 80, kGrey);
        if (c.dots) EXPECT_GT(lit, 100);
        else EXPECT_EQ(lit, 0);
        EXPECT_EQ(engine::Drawing::LastStats().particles, c.dots ? 1 : 0);
    }
}

}  // namespace

namespace {

Pixels Block(int w, int h, uint32_t fill) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.data.assign(static_cast<size_t>(w) * h, fill);
    return p;
}

int Green(const Pixels& p, int x, int y) { return ToRgb(p.data[static_cast<size_t>(y) * p.width + x]).g; }

TEST(PixelEffects, BoxBlurSpreadsAndKeepsLevels) {
    // A flat block stays as it is, whatever the radius (edges repeat, nothing darkens).
    for (uint32_t fill : {0xFF336699u, 0xFFFFFFFFu, 0x00000000u})
        for (int radius : {1, 40, 100000}) {
            Pixels flat = Block(300, 5, fill);
            engine::Drawing::detail::BoxBlur(flat, radius);
            for (uint32_t px : flat.data) ASSERT_EQ(px, fill) << std::hex << fill << " radius " << std::dec << radius;
        }

    // One bright pixel: a box of radius 2 spreads it evenly over 5 x 5 pixels and no further.
    Pixels dot = Block(21, 21, 0x80000000u);
    dot.data[10 * 21 + 10] = 0x8000FF00u;
    Pixels sharp = dot;
    engine::Drawing::detail::BoxBlur(sharp, 0);
    EXPECT_EQ(sharp.data, dot.data) << "radius 0 is sharp";
    engine::Drawing::detail::BoxBlur(dot, 2);
    EXPECT_NEAR(Green(dot, 10, 10), 10, 1);
    EXPECT_EQ(Green(dot, 12, 12), Green(dot, 10, 10));
    EXPECT_EQ(Green(dot, 8, 11), Green(dot, 10, 10));
    EXPECT_EQ(Green(dot, 13, 10), 0);
    EXPECT_EQ(Green(dot, 10, 7), 0);
    int sum = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) sum += Green(dot, x, y);
    EXPECT_NEAR(sum, 255, 25) << "a blur moves light, it does not add or lose it";
    for (uint32_t px : dot.data) ASSERT_EQ(px >> 24, 0x80u) << "alpha is kept";
}

TEST(PixelEffects, BloomBrightensWhatIsAboveTheThreshold) {
    struct Case {
        uint32_t fill;
        float intensity;
        Rgb want;
    };
    const Case cases[] = {
        {0xFF808080u, 0.75f, {176, 176, 176}},  // 128 + 0.75 * (128 - 64)
        {0xFF303030u, 0.75f, {48, 48, 48}},     // below the threshold: no glow
        {0xFFFFFFFFu, 1.0f, {255, 255, 255}},   // saturates
        {0xFF808080u, 0.0f, {128, 128, 128}},   // no strength, no glow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fill << " x " << c.intensity);
        Pixels p = Block(8, 8, c.fill);
        engine::Drawing::detail::Bloom(p, 2, c.intensity, 0.25f);
        EXPECT_EQ(ToRgb(p.data[27]), c.want);
    }
}

// Blur and bloom work over the camera's own viewport, after its drawing and
// before later cameras: a popup over a blurred world stays sharp.
TEST_F(DrawingEffects, CameraEffectsWorkOnTheirViewport) {
    const Rgb rope{0, 255, 255};
    const int ropeX = 640 + 3 * 72, ropeY = 360 + 2 * 72;
    struct Case {
        const char* name;
        const char* effects;  // components added to the world camera
        bool ran, blurred;
        Rgb background;
    };
    const Case cases[] = {
        {"none", "", false, false, kGrey},
        {"blur", R"(, {"type": "BlurEffect", "blurSize": 4})", true, true, kGrey},
        {"blur of size 0 is sharp", R"(, {"type": "BlurEffect", "blurSize": 0})", false, false, kGrey},
        {"blur switched off", R"(, {"type": "BlurEffect", "blurSize": 4, "enabled": false})", false, false, kGrey},
        {"bloom", R"(, {"type": "BloomEffect", "blurSize": 1, "intensity": 0.75})", true, false, {176, 176, 176}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [
              {"type": "Camera", "orthographicSize": 5, "cullingMask": ["Default"], "backgroundColor": "#808080"})") +
                              c.effects + R"(]},
            {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[1, -2, 0], [5, -2, 0]]}]},
            {"name": "UI Root", "layer": "UI", "components": [{"type": "UIRoot"}], "children": [
              {"name": "Camera", "layer": "UI", "position": [0, 0, -10],
               "components": [{"type": "Camera", "orthographicSize": 1, "depth": 1, "cullingMask": ["UI"], "clearFlags": "Depth"},
                              {"type": "UICamera"}]},
              {"name": "Popup", "layer": "UI", "position": [-300, 0, 0],
               "components": [{"type": "UISprite", "spriteName": "popup", "width": 200, "height": 200}]}]}]})"));
        engine.Find("Rope")->GetComponent<engine::LineRenderer>()->material.SetColor({0, 1, 1, 1});
        Step();
        auto f = Shot(std::string("effect_") + std::to_string(&c - cases) + ".png");
        ASSERT_TRUE(f);
        EXPECT_EQ(engine::Drawing::LastStats().effects, c.ran ? 1 : 0);
        EXPECT_EQ(f->At(640, 100), c.background);
        if (c.blurred) {
            EXPECT_FALSE(Near(f->At(ropeX, ropeY + 4), kGrey)) << "the rope's edge spreads";
            EXPECT_FALSE(Near(f->At(ropeX, ropeY), rope)) << "and its middle softens";
        } else if (c.background == kGrey) {
            EXPECT_EQ(f->At(ropeX, ropeY + 4), kGrey);
            EXPECT_EQ(f->At(ropeX, ropeY), rope);
        }
        // The popup (interface camera, drawn later) keeps its sharp edge.
        engine::Color pc = engine::Art::PlaceholderColor("popup");
        Rgb popup{int(std::lround(pc.r * 255)), int(std::lround(pc.g * 255)), int(std::lround(pc.b * 255))};
        EXPECT_TRUE(Near(f->At(340, 360 - 60), popup, 3)) << f->At(340, 300);
        EXPECT_EQ(f->At(340 - 104, 360), c.background) << "just outside the popup";
    }
}

// A window larger than the game's screen scales the drawing up; effects read
// and write the renderer's own pixels, so they land where the camera drew.
TEST_F(DrawingEffects, EffectsFollowAScaledRenderer) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [
          {"type": "Camera", "orthographicSize": 5, "rect": [0, 0, 0.5, 1], "backgroundColor": "#808080"},
          {"type": "BloomEffect", "blurSize": 1, "intensity": 0.75}]},
        {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[-4, -2, 0], [-1, -2, 0]]}]}]})"));
    engine.Find("Rope")->GetComponent<engine::LineRenderer>()->material.SetColor({0, 0, 1, 1});
    Step();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2560, 1440, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    Frame f(surface);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(r);
    engine::Drawing::DrawFrame(r, 2560, 1440);
    SDL_RenderFlush(r);
    engine::Drawing::ForgetRenderer(r);
    SDL_DestroyRenderer(r);
    const Rgb bloomed{176, 176, 176}, outside{0, 0, 0};
    EXPECT_EQ(f.At(0, 0), bloomed);
    EXPECT_EQ(f.At(1279, 1439), bloomed) << "the viewport's far corner";
    // The rope, 2 units below the viewport's centre, doubled: blue, glowing a little.
    Rgb rope = f.At(2 * (320 - 2 * 72), 2 * (360 + 2 * 72));
    EXPECT_LT(rope.r, 100);
    EXPECT_EQ(rope.b, 255);
    EXPECT_EQ(f.At(2 * (320 - 2 * 72), 2 * (360 + 2 * 72) + 20), bloomed);
    EXPECT_EQ(f.At(1280, 720), outside) << "the other half was never drawn";
    EXPECT_EQ(f.At(2559, 0), outside);
}

}  // namespace
