// Mesh renderers draw their material's picture shifted by its texture offset,
// and sprites take a particle material's "_TintColor".
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/platform/Drawing.h"
#include "engine/render/Art.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Content.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class DrawingMesh : public test::EngineTest {
protected:
    // Pictures in a content root of the test's own: "quads" has four colours
    // (red lower left, blue lower right, green upper left, white upper right),
    // "white" is white.
    DrawingMesh() {
        fs::create_directories(Dir() / "art");
        SDL_Surface* q = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect r{0, 4, 4, 4};
        SDL_FillRect(q, &r, 0xFFFF0000u);
        r = {4, 4, 4, 4};
        SDL_FillRect(q, &r, 0xFF0000FFu);
        r = {0, 0, 4, 4};
        SDL_FillRect(q, &r, 0xFF00FF00u);
        r = {4, 0, 4, 4};
        SDL_FillRect(q, &r, 0xFFFFFFFFu);
        EXPECT_EQ(IMG_SavePNG(q, (Dir() / "art" / "quads.png").string().c_str()), 0);
        SDL_FillRect(q, nullptr, 0xFFFFFFFFu);
        EXPECT_EQ(IMG_SavePNG(q, (Dir() / "art" / "white.png").string().c_str()), 0);
        SDL_FreeSurface(q);
        oldRoot = engine::Content::Root();
        engine::Content::SetRoot(Dir().string());
        engine::Art::ClearCache();
    }
    ~DrawingMesh() override {
        engine::Content::SetRoot(oldRoot);
        engine::Art::ClearCache();
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(Dir(), ec);
    }
    static fs::path Dir() { return fs::temp_directory_path() / ("hw-drawmesh-" + std::to_string(::getpid())); }

    // The frame's pixel at (x, y) from the top-left, as 0xRRGGBB.
    struct Shot {
        SDL_Surface* s = nullptr;
        ~Shot() {
            if (s) SDL_FreeSurface(s);
        }
        uint32_t At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu; }
    };
    std::unique_ptr<Shot> Take() {
        std::string path = (Dir() / "shot.png").string();
        if (!engine::Drawing::SaveFrame(path)) return nullptr;
        auto shot = std::make_unique<Shot>();
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            shot->s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
        return shot->s ? std::move(shot) : nullptr;
    }
    // A black world 10 units high (72 pixels a unit) and a quad 4 units wide and high at the centre.
    engine::MeshRenderer* Quad() {
        EXPECT_TRUE(LoadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
            {"name": "Water", "scale": [4, 4, 1],
             "components": [{"type": "MeshRenderer", "material": {"mainTexture": "quads"}}]}]})"));
        return engine.Find("Water")->GetComponent<engine::MeshRenderer>();
    }

    std::string oldRoot;
};

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// The offset moves the picture by texture widths and heights and wraps it:
// a quarter to the right shows a quarter of the left half at the right edge.
TEST_F(DrawingMesh, TextureOffsetShiftsAndWrapsThePicture) {
    struct Case {
        float ox, oy;
        uint32_t lowLeft, lowMidLeft, lowMidRight, lowRight, highLeft;  // along the lower row, then the upper left
    };
    // Sample points across the quad, in quarters of its width: -0.4, -0.1, 0.1, 0.4.
    const Case cases[] = {
        {0, 0, kRed, kRed, kBlue, kBlue, kGreen},
        {0.25f, 0, kRed, kBlue, kBlue, kRed, kGreen},
        {1.25f, 0, kRed, kBlue, kBlue, kRed, kGreen},   // whole widths change nothing
        {-0.75f, 0, kRed, kBlue, kBlue, kRed, kGreen},  // nor negative ones
        {0, 0.5f, kGreen, kGreen, kWhite, kWhite, kRed},  // half a height: the halves swap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset (" << c.ox << ", " << c.oy << ")");
        engine::MeshRenderer* mesh = Quad();
        mesh->material.mainTextureOffset = {c.ox, c.oy};
        Step();
        auto shot = Take();
        ASSERT_TRUE(shot);
        EXPECT_EQ(engine::Drawing::LastStats().meshes, 1);
        auto x = [](float local) { return 640 + static_cast<int>(local * 4 * 72); };
        const int low = 360 + 72, high = 360 - 72;  // a quarter below and above the centre
        EXPECT_EQ(shot->At(x(-0.4f), low), c.lowLeft);
        EXPECT_EQ(shot->At(x(-0.1f), low), c.lowMidLeft);
        EXPECT_EQ(shot->At(x(0.1f), low), c.lowMidRight);
        EXPECT_EQ(shot->At(x(0.4f), low), c.lowRight);
        EXPECT_EQ(shot->At(x(-0.4f), high), c.highLeft);
        EXPECT_EQ(shot->At(640, 360 - 3 * 72), 0u) << "nothing outside the quad";
    }
}

// The quad's colour is its "_Color", alpha included; without a picture it
// draws the placeholder shape, so a scene stays readable.
TEST_F(DrawingMesh, MaterialColourAndPlaceholder) {
    engine::MeshRenderer* mesh = Quad();
    mesh->material.mainTexture = "white";
    mesh->material.SetColor({1, 1, 1, 0.5f});
    Step();
    auto shot = Take();
    ASSERT_TRUE(shot);
    uint32_t half = shot->At(640, 360);
    EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);

    mesh->material.mainTexture = "";  // the object's name, which has no picture
    mesh->material.SetColor({1, 1, 1, 1});
    Step();
    shot = Take();
    ASSERT_TRUE(shot);
    engine::Color c = engine::Art::PlaceholderColor("Water");
    uint32_t want = (static_cast<uint32_t>(std::lround(c.r * 255)) << 16) | (static_cast<uint32_t>(std::lround(c.g * 255)) << 8) |
                    static_cast<uint32_t>(std::lround(c.b * 255));
    uint32_t got = shot->At(640, 360);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 3) << std::hex << got;

    mesh->SetEnabled(false);
    Step();
    shot = Take();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->At(640, 360), 0u);
    EXPECT_EQ(engine::Drawing::LastStats().meshes, 0);
}

// A sprite with a particle material takes twice its "_TintColor"; a "_Color" wins over it.
TEST_F(DrawingMesh, SpritesTakeATintColour) {
    struct Case {
        const char* material;
        uint32_t colour;
    };
    const Case cases[] = {
        {R"({"colors": {"_TintColor": [0.5, 0.25, 0, 1]}})", 0xFF8000},
        {R"({"colors": {"_TintColor": [0.5, 0.5, 0.5, 0.5]}})", kWhite},
        {R"({"colors": {"_Color": [0, 1, 0, 1], "_TintColor": [0.5, 0, 0, 1]}})", kGreen},
        {R"({})", kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
            {"name": "Glow", "scale": [20, 20, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "white", "material": )") + c.material + "}]}]}"));
        Step();
        auto shot = Take();
        ASSERT_TRUE(shot);
        uint32_t got = shot->At(640, 360);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.colour >> shift) & 0xFF), 2) << std::hex << got;
    }
}

}  // namespace
