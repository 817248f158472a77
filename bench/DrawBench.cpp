// Time to draw one frame with the software renderer (the headless path):
// 300 widgets (sprites, filled gauges and labels in Korean and English, in
// three panels, one clipped) over 200 world sprites, all placeholders, beside
// SDL alone drawing the same list.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/platform/Drawing.h"
#include "engine/scene/Engine.h"
#include "engine/base/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Text.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace {

// Two benchmarks time one frame of the same fixed scene at 1280x720: the engine's offscreen draw,
// and bare SDL copies of the same rectangles. Each builds the scene in its own engine and steps it
// once beforehand, so only drawing falls in the timed loops. The SDL side takes its rectangles
// from the engine's cameras and widgets, and its number of text copies from the statistics of one
// engine frame. Its draw list and textures are complete before timing starts.
engine::Object* Make(engine::Engine& e, const std::string& name, engine::Object* parent, bool ui) {
    engine::Object* o = e.CreateObject(name, parent);
    if (ui) o->SetLayerByName("UI");
    return o;
}

// The layout follows from the loop indices alone, with no random numbers, so each call gives the
// same scene. The object names matter: the SDL benchmark looks up Main Camera, UI Root, Camera and
// Panel1 by name and dereferences what it finds.
void BuildScene(engine::Engine& e) {
    engine::Object* cam = Make(e, "Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<engine::Camera>();
    c->cullingMask = 1u;  // Default
    for (int i = 0; i < 200; ++i) {
        engine::Object* o = Make(e, engine::Format("Prop_{0}", i % 20), nullptr, false);
        o->localPosition = {-8.0f + (i % 20) * 0.8f, -4.0f + (i / 20) * 0.8f, (i % 7) * 0.1f};
        o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Format("prop_{0}", i % 20);
    }
    engine::Object* root = Make(e, "UI Root", nullptr, true);
    root->AddComponent<engine::UIRoot>();
    engine::Object* uicam = Make(e, "Camera", root, true);
    uicam->localPosition = {0, 0, -10};
    auto* uc = uicam->AddComponent<engine::Camera>();
    uc->orthographicSize = 1;
    uc->depth = 1;
    uc->clearFlags = engine::CameraClearFlags::Depth;
    // Shares no bit with the world camera's mask of 1, so an object on one layer is not drawn by
    // both cameras.
    uc->cullingMask = 1u << 5;  // UI
    uicam->AddComponent<engine::UICamera>();
    for (int p = 0; p < 3; ++p) {
        engine::Object* po = Make(e, engine::Format("Panel{0}", p), root, true);
        auto* panel = po->AddComponent<engine::UIPanel>();
        panel->depth = p;
        panel->clipping = p == 1;
        panel->clipSize = {900, 500};
        for (int i = 0; i < 100; ++i) {
            engine::Object* w = Make(e, engine::Format("W{0}", i), po, true);
            // Positions span 1170 by 630 units, more than the 900 by 500 clip, so in the clipping
            // panel the outer widgets are cut or fall outside.
            w->localPosition = {-600.0f + (i % 10) * 130.0f, -320.0f + (i / 10) * 70.0f, 0};
            // Of each hundred widgets 33 are labels, 33 filled sprites and 34 plain sprites, for
            // remainders 2, 1 and 0.
            if (i % 3 == 2) {
                auto* l = w->AddComponent<engine::UILabel>();
                l->text = i % 2 ? "[a03000]숲의 아침[-] morning" : "Lanterns 등불";
                l->fontSize = 20;
                l->width = 120;
                l->height = 30;
                l->depth = 2;
            } else {
                auto* s = w->AddComponent<engine::UISprite>();
                s->spriteName = engine::Format("icon_{0}", i % 12);
                s->width = 110;
                s->height = 50;
                if (i % 3 == 1) {
                    s->type = engine::UISpriteType::Filled;
                    // Runs from 0 to 0.9. Among the filled sprites i = 10, 40 and 70 get 0, which
                    // makes three empty gauges in each panel.
                    s->fillAmount = 0.1f * (i % 10);
                }
            }
        }
    }
}

void BM_DrawFrame(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    engine::Engine e;
    BuildScene(e);
    e.Step();
    engine::Drawing::DrawOffscreen();  // fills the caches of textures and texts
    for (auto _ : state) {
        if (!engine::Drawing::DrawOffscreen()) state.SkipWithError("no software renderer");
    }
    engine::Drawing::Stats st = engine::Drawing::LastStats();
    state.SetLabel(engine::Format("{0} widgets, {1} sprites, {2} text pieces, 1280x720", st.widgets, st.sprites, st.texts));
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// SDL alone drawing the same list into the same software renderer: for every
// sprite and widget drawn, one copy of a ready texture of its size on screen
// (a label as its pieces of text), under the same clips, after the same clears.
void BM_DrawFrame_Anchor(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    engine::Engine e;
    BuildScene(e);
    e.Step();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    struct Item {
        SDL_Rect dst;
        bool clipped;
        SDL_Texture* texture;
    };
    std::map<std::pair<int, int>, SDL_Texture*> textures;
    auto textureOf = [&](int w, int h) {
        // A reference into the map: a size met for the first time inserts a null entry that is
        // filled below, so later rectangles of that size share one texture.
        SDL_Texture*& t = textures[{w, h}];
        if (!t) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                    // pitch counts bytes and a pixel takes four, so pitch / 4 is the row length in
                    // pixels. The two-pixel border is half transparent and the inside opaque, so
                    // the copies have real blending to do.
                    static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = edge ? 0x80808080u : 0xFFC09060u;
                }
            t = SDL_CreateTextureFromSurface(r, s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
        return t;
    };
    auto screenRect = [](const engine::Camera& cam, engine::Vec3 a, engine::Vec3 b) {
        engine::Vec3 p = cam.WorldToScreenPoint(a), q = cam.WorldToScreenPoint(b);
        int x0 = static_cast<int>(std::floor(std::min(p.x, q.x))), x1 = static_cast<int>(std::ceil(std::max(p.x, q.x)));
        // Screen points count y upwards and SDL rectangles downwards, hence 720 - y. Rounding goes
        // outwards to whole pixels: a span from 100.5 to 150.2 becomes y0 = 569 and y1 = 620, a
        // height of 51.
        int y0 = static_cast<int>(std::floor(720 - std::max(p.y, q.y))), y1 = static_cast<int>(std::ceil(720 - std::min(p.y, q.y)));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    std::vector<Item> world, ui, labels;
    const engine::Camera& worldCam = *e.Find("Main Camera")->GetComponent<engine::Camera>();
    for (engine::SpriteRenderer* s : e.FindObjectsOfType<engine::SpriteRenderer>()) {
        engine::Vec3 c = s->object()->position();
        SDL_Rect d = screenRect(worldCam, {c.x - 0.5f, c.y - 0.5f, c.z}, {c.x + 0.5f, c.y + 0.5f, c.z});
        world.push_back({d, false, textureOf(d.w, d.h)});
    }
    const engine::Camera& uiCam = *e.Find("UI Root")->Find("Camera")->GetComponent<engine::Camera>();
    for (engine::UIWidget* w : e.FindObjectsOfType<engine::UIWidget>()) {
        auto corners = w->worldCorners();
        SDL_Rect d = screenRect(uiCam, corners[0], corners[2]);
        bool clipped = w->panel() && w->panel()->clipping;
        if (auto* sprite = dynamic_cast<engine::UISprite*>(w)) {
            if (sprite->type == engine::UISpriteType::Filled) {
                // A gauge copies only its filled part, cut to whole pixels: 111 wide at 0.5 gives
                // 55. The empty ones give 0 and are left out.
                d.w = static_cast<int>(d.w * engine::Clamp01(sprite->fillAmount));
                if (d.w <= 0) continue;
            }
            ui.push_back({d, clipped, textureOf(d.w, d.h)});
        } else {
            labels.push_back({d, clipped, nullptr});
        }
    }
    // A label draws as its pieces of text (one per run of a font and colour):
    // as many copies as the engine's frame made, spread over the labels.
    engine::Drawing::DrawOffscreen();
    engine::Drawing::Stats st = engine::Drawing::LastStats();
    // One text is taken off for each sprite, as placeholders draw their names. This must come
    // before the loop below, which appends label pieces to ui and would raise the count.
    const int placeholderNames = static_cast<int>(world.size() + ui.size());
    const int pieces = std::max(0, st.texts - placeholderNames);
    for (size_t i = 0; i < labels.size(); ++i) {
        // The first labels take the remainder: 150 pieces over 99 labels give two each to the
        // first 51 and one to the others. With n = 0 the inner loop does not run, so nothing
        // divides by zero.
        int n = pieces / static_cast<int>(labels.size()) + (static_cast<int>(i) < pieces % static_cast<int>(labels.size()));
        SDL_Rect d = labels[i].dst;
        for (int k = 0; k < n; ++k) {
            SDL_Rect piece{d.x + d.w * k / n, d.y, std::max(1, d.w / n), d.h};
            ui.push_back({piece, labels[i].clipped, textureOf(piece.w, piece.h)});
        }
    }
    engine::UIPanel* clipPanel = e.Find("UI Root")->Find("Panel1")->GetComponent<engine::UIPanel>();
    auto clipCorners = clipPanel->worldCorners();
    SDL_Rect clip = screenRect(uiCam, clipCorners[0], clipCorners[2]);
    SDL_Rect whole{0, 0, 1280, 720};
    for (auto _ : state) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, &whole);
        SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
        SDL_RenderFillRect(r, &whole);
        for (const Item& it : world) SDL_RenderCopy(r, it.texture, nullptr, &it.dst);
        for (const Item& it : ui) {
            SDL_RenderSetClipRect(r, it.clipped ? &clip : &whole);
            SDL_RenderCopy(r, it.texture, nullptr, &it.dst);
        }
        SDL_RenderSetClipRect(r, nullptr);
    }
    state.SetLabel(std::to_string(world.size() + ui.size()) + " copies, 1280x720");
    for (auto& [size, t] : textures) SDL_DestroyTexture(t);
    // Textures belong to the renderer, and the renderer draws into the surface, so they are
    // released in this order.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrame_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
