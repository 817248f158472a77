#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Art.h"
#include "engine/CameraEffects.h"
#include "engine/Drawing.h"
#include "engine/DrawingEffects.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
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
    fs::path Out(const std::string& name) {
        fs::path dir = fs::temp_directory_path() / ("hw-drawfx-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / name;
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
