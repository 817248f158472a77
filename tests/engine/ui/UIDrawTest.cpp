#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Art.h"
#include "engine/store/Content.h"
#include "engine/platform/Drawing.h"
#include "engine/ui/UISprite.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

struct Image {
    SDL_Surface* s = nullptr;
    explicit Image(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Image() {
        if (s) SDL_FreeSurface(s);
    }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
};

int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

class UIDraw : public test::EngineTest {
protected:
    fs::path Out(const std::string& name) {
        fs::path dir = fs::temp_directory_path() / ("hw-draw-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / name;
    }
};

// The fixture scene (world sprites, a panel, Korean and English labels with
// mark-up, a sliced board, a filled gauge, an anchored corner icon) drawn
// headless matches the checked-in picture. Regenerate it with
// HW_UPDATE_REFERENCE=1 after a deliberate change, and look at it.
TEST_F(UIDraw, FixtureSceneMatchesReferencePicture) {
    ASSERT_TRUE(LoadSceneFixture("content/scenes/WidgetShot.json"));
    Step();
    fs::path out = Out("widget_shot.png");
    ASSERT_TRUE(engine::Drawing::SaveFrame(out.string()));
    engine::Drawing::Stats st = engine::Drawing::LastStats();
    EXPECT_EQ(st.cameras, 2);
    EXPECT_EQ(st.sprites, 2);
    EXPECT_EQ(st.widgets, 5);

    std::string reference = test::FixturePath("images/widget_shot.png");
    if (std::getenv("HW_UPDATE_REFERENCE")) fs::copy_file(out, reference, fs::copy_options::overwrite_existing);
    Image got(out.string()), want(reference);
    ASSERT_TRUE(got.s && want.s) << "missing " << reference;
    ASSERT_EQ(got.s->w, want.s->w);
    ASSERT_EQ(got.s->h, want.s->h);
    // Small differences (anti-aliasing, font hinting) are allowed on a few pixels.
    int off = 0;
    for (int y = 0; y < got.s->h; ++y)
        for (int x = 0; x < got.s->w; ++x) {
            Uint32 a = got.At(x, y), b = want.At(x, y);
            for (int sh : {0, 8, 16})
                if (std::abs(Channel(a, sh) - Channel(b, sh)) > 40) {
                    ++off;
                    break;
                }
        }
    EXPECT_LT(off, got.s->w * got.s->h / 1000) << off << " pixels differ; the new picture is " << out;
}

// A picture dropped into the art folder under the sprite's name replaces the placeholder.
TEST_F(UIDraw, PictureInArtFolderReplacesPlaceholder) {
    fs::path root = Out("content");
    fs::create_directories(root / "art");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000u);
    ASSERT_EQ(IMG_SavePNG(red, (root / "art" / "pic.png").string().c_str()), 0);
    SDL_FreeSurface(red);
    std::string oldRoot = engine::Content::Root();
    engine::Content::SetRoot(root.string());
    engine::Art::ClearCache();

    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "UI Root", "layer": "UI", "components": [{"type": "UIRoot"}], "children": [
          {"name": "Camera", "layer": "UI", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 1, "cullingMask": ["UI"], "backgroundColor": "#000000"},
                          {"type": "UICamera"}]},
          {"name": "Pic", "layer": "UI", "components": [{"type": "UISprite", "spriteName": "pic", "width": 100, "height": 100}]},
          {"name": "Other", "layer": "UI", "position": [300, 0, 0],
           "components": [{"type": "UISprite", "spriteName": "nopic", "width": 100, "height": 100}]}]}
    ]})"));
    Step();
    fs::path out = Out("pic.png");
    ASSERT_TRUE(engine::Drawing::SaveFrame(out.string()));
    engine::Content::SetRoot(oldRoot);
    engine::Art::ClearCache();

    Image img(out.string());
    ASSERT_TRUE(img.s);
    Uint32 centre = img.At(640, 360), corner = img.At(592, 312);
    EXPECT_EQ(centre & 0xFFFFFF, 0xFF0000u);   // the picture, stretched over the widget
    EXPECT_EQ(corner & 0xFFFFFF, 0xFF0000u);   // square corners: no placeholder rounding
    Uint32 other = img.At(940, 360);
    EXPECT_NE(other & 0xFFFFFF, 0u);           // the sprite without a picture still shows
    EXPECT_NE(other & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
