/*
 * Checks how cameras map between world, viewport and screen, how the main camera and the drawing
 * order are chosen, and how camera and sprite fields load from scene content. Mapping depends on
 * three things together: the screen size, the camera's normalised rect and its orthographic size,
 * so the tests set these before asking for points. Selection is checked again after each change to
 * tags, enabled state or lifetime, since its answer has to follow them. The last tests cover layer
 * masks and material colours.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Vec3;

// The do/while wrapper makes the checks one statement, so the macro also works in an unbraced if.
// Arguments are evaluated once per field, so they must have no side effects.
#define EXPECT_RECT_NEAR(a, b, eps)          \
    do {                                     \
        EXPECT_NEAR((a).x, (b).x, eps);      \
        EXPECT_NEAR((a).y, (b).y, eps);      \
        EXPECT_NEAR((a).width, (b).width, eps);   \
        EXPECT_NEAR((a).height, (b).height, eps); \
    } while (0)

#define EXPECT_VEC3_NEAR(a, b, eps)     \
    do {                                \
        EXPECT_NEAR((a).x, (b).x, eps); \
        EXPECT_NEAR((a).y, (b).y, eps); \
        EXPECT_NEAR((a).z, (b).z, eps); \
    } while (0)

class Cameras : public test::EngineTest {
protected:
    // The size is half the view's height: the default of 1 shows two world units from bottom to
    // top.
    Camera* MakeCamera(const char* name, Vec3 at, float size = 1) {
        engine::Object* o = Make(name);
        o->localPosition = at;
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

// 16:9 letterboxed viewports on other screens, as scene boot sets them.
TEST_F(Cameras, LetterboxedViewportsMapPointsThroughTheBars) {
    struct Case {
        int w, h;
        // For 4:3, a 16:9 picture 1024 wide is 576 high, which is 0.75 of 768; the remaining 192
        // pixels split into two bars of 96, or 0.125 each.
        Rect viewport;    // normalised
        Rect pixels;      // what pixelRect() must give
    };
    const Case cases[] = {
        {1024, 768, {0, 0.125f, 1, 0.75f}, {0, 96, 1024, 576}},                 // 4:3
        {1920, 1080, {0, 0, 1, 1}, {0, 0, 1920, 1080}},                        // 16:9
        {2000, 1000, {0.0556f, 0, 0.8889f, 1}, {111.2f, 0, 1777.8f, 1000}},    // 2:1
    };
    // Placed off the origin so that a mapping which ignored the camera's position would fail.
    Camera* cam = MakeCamera("Main", {3, -2, -10}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Screen::SetSize(c.w, c.h);
        cam->rect = c.viewport;
        EXPECT_RECT_NEAR(cam->pixelRect(), c.pixels, 0.5f);
        // The view is two units high and, letterboxed, 16:9 wide on every screen.
        EXPECT_NEAR(cam->viewSize().y, 2.0f, 1e-4f);
        // The width follows the viewport's pixel aspect, not the screen's: on 1024x768 it is 2 *
        // 1024 / 576, about 3.56, where the whole screen would give 2.67.
        EXPECT_NEAR(cam->viewSize().x, 2.0f * 16 / 9, 2e-3f);
        // The camera's centre lands in the middle of the viewport, not of the screen.
        Vec3 centre = cam->WorldToScreenPoint({3, -2, 0});
        EXPECT_NEAR(centre.x, c.pixels.x + c.pixels.width / 2, 0.5f);
        EXPECT_NEAR(centre.y, c.pixels.y + c.pixels.height / 2, 0.5f);
        // A screen point's z is the distance in front of the camera: 0 - (-10) = 10.
        EXPECT_NEAR(centre.z, 10, 1e-5f);
        // The viewport's lower-left corner is the view's lower-left corner.
        Vec3 corner = cam->ScreenToWorldPoint({c.pixels.x, c.pixels.y, 10});
        // The view's centre is (3, -2) and it reaches one unit down, hence y = -3. Depth 10 from z
        // = -10 gives z = 0.
        EXPECT_VEC3_NEAR(corner, (Vec3{3 - cam->viewSize().x / 2, -3, 0}), 2e-3f);
        // Round trips both ways.
        const Vec3 points[] = {{0, 0, 0}, {3.5f, -1.25f, 2}, {-4, 7, -1}};
        for (Vec3 p : points) {
            EXPECT_VEC3_NEAR(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);
        }
        // Mapped together, the points land exactly where the viewport steps one by one put them.
        Vec3 mapped[3];
        cam->WorldToScreenPoints(points, mapped);
        for (int i = 0; i < 3; ++i) {
            Vec3 alone = cam->ViewportToScreenPoint(cam->WorldToViewportPoint(points[i]));
            // Compared exactly, without a tolerance, so the batch mapping may not round
            // differently from the single steps.
            EXPECT_EQ(mapped[i].x, alone.x);
            EXPECT_EQ(mapped[i].y, alone.y);
            EXPECT_EQ(mapped[i].z, alone.z);
        }
        // Screen points inside the bars must map as well: on 1024x768, y = 0 lies below the
        // viewport, which starts at 96, and 0.9 * 768 = 691 lies above its top at 672.
        for (Vec3 s : {Vec3{0, 0, 10}, Vec3{c.w * 0.3f, c.h * 0.9f, 10}}) {
            EXPECT_VEC3_NEAR(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-2f);
        }
    }
}

TEST_F(Cameras, MainIsTheFirstEnabledTaggedOneAndAllAreSortedByDepth) {
    Camera* bg = MakeCamera("Bg", {});
    bg->depth = -5;
    Camera* first = MakeCamera("First", {});
    first->object()->tag = "MainCamera";
    first->depth = 1;
    Camera* second = MakeCamera("Second", {});
    second->object()->tag = "MainCamera";
    Camera* ui = MakeCamera("UI", {});
    ui->depth = 1;  // equal depth: creation order

    // Depth plays no part in choosing the main camera: second sorts before first in the list
    // below, yet first was created earlier and wins.
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{bg, second, first, ui}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object takes its camera out of both answers, just as disabling the
    // component does.
    second->object()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{bg, ui}));
}

TEST_F(Cameras, MainFollowsTagsNewCamerasAndDestruction) {
    Camera* a = MakeCamera("A", {});
    EXPECT_EQ(Camera::main(), nullptr);
    a->object()->tag = "MainCamera";  // a plain field, read at every call
    EXPECT_EQ(Camera::main(), a);
    Camera* later = MakeCamera("Later", {});
    later->object()->tag = "MainCamera";
    a->object()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), later);
    engine.Destroy(later->object());
    // The destroyed camera is looked for only after a frame has run.
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    // Having lost its tag, this camera can no longer be main, but it is still listed.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{a});
}

TEST_F(Cameras, ContentFieldsAndCullingByLayer) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 3.6,
         "rect": [0, 0.125, 1, 0.75], "depth": -1, "cullingMask": ["Default", "UI"], "clearFlags": "Depth",
         "backgroundColor": [0, 0, 0, 1]}]},
        {"name": "Bg", "components": [{"type": "Camera", "cullingMask": "Nothing"}]},
        {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "Leaf", "color": [1, 1, 1, 0.5],
         "flipX": true, "sortingOrder": 4, "material": {"colors": {"_TintColor": [1, 0, 0, 1]}, "renderQueue": 3100}}]}
    ]})"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.6f);
    EXPECT_EQ(cam->rect, (Rect{0, 0.125f, 1, 0.75f}));
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(cam->backgroundColor, engine::Color::Black());
    // The mask names Default and UI, so layer 0 and UI are drawn while Water is not.
    EXPECT_TRUE(cam->DrawsLayer(0));
    EXPECT_TRUE(cam->DrawsLayer(engine::Layers::IndexOf("UI")));
    EXPECT_FALSE(cam->DrawsLayer(engine::Layers::IndexOf("Water")));
    // An index far above the named layers must simply answer no.
    EXPECT_FALSE(cam->DrawsLayer(40));
    Camera* bg = engine.Find("Bg")->GetComponent<Camera>();
    EXPECT_EQ(bg->cullingMask, engine::kCullNothing);
    EXPECT_FALSE(bg->DrawsLayer(0));

    auto* sprite = engine.Find("Sprite")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, "Leaf");
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_TRUE(sprite->flipX);
    // Not given in the content, so it keeps its default.
    EXPECT_FALSE(sprite->flipY);
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_EQ(sprite->material.renderQueue, 3100);
    // A material given with colours has exactly those properties.
    EXPECT_TRUE(sprite->material.HasProperty("_TintColor"));
    EXPECT_FALSE(sprite->material.HasProperty("_Color"));
    EXPECT_EQ(sprite->material.GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
}

TEST_F(Cameras, MaterialColoursByName) {
    auto* sprite = Make("S")->AddComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(sprite->material.HasProperty("_Color"));  // a sprite's default material
    EXPECT_FALSE(sprite->material.HasProperty("_TintColor"));
    // The colour is a local copy; changing its alpha does nothing to the material until SetColor
    // stores it back under "_Color".
    engine::Color c = sprite->material.color();
    c.a = 0.25f;
    sprite->material.SetColor(c);
    EXPECT_FLOAT_EQ(sprite->material.GetColor("_Color").a, 0.25f);

    // The capture has to exist before the write below, whose message it is meant to catch.
    engine::LogCapture log;
    sprite->material.SetColor("_TintColor", engine::Color::Black());
    EXPECT_FALSE(sprite->material.HasProperty("_TintColor"));  // never added by a write
    // The ignored write is not silent: the log names the property that the material lacks.
    EXPECT_TRUE(log.Contains("_TintColor"));
}

}  // namespace
