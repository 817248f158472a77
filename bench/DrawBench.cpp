// Time to draw one frame with the software renderer (the headless path):
// 300 widgets (sprites, filled gauges and labels in Korean and English, in
// three panels, one clipped) over 200 world sprites; then the same under a
// light with particle clouds, lines, and blur and bloom on the world camera.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/platform/Drawing.h"
#include "engine/platform/DrawingEffects.h"
#include "engine/scene/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/base/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Text.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace {

engine::Object* Make(engine::Engine& e, const std::string& name, engine::Object* parent, bool ui) {
    engine::Object* o = e.CreateObject(name, parent);
    if (ui) o->SetLayerByName("UI");
    return o;
}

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
            w->localPosition = {-600.0f + (i % 10) * 130.0f, -320.0f + (i / 10) * 70.0f, 0};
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

// Arg 0: effects off (light, 20 particle systems, 20 lines); 1: blur; 2: blur and bloom.
void BM_DrawFrameWithEffects(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    engine::Engine e;
    BuildScene(e);
    e.CreateObject("Directional light")->AddComponent<engine::Light>()->color = {1, 0.9f, 0.8f, 1};
    for (int i = 0; i < 20; ++i) {
        engine::Object* p = e.CreateObject(engine::Format("Sparks_{0}", i));
        p->localPosition = {-7.0f + i * 0.7f, 3, 0};
        p->AddComponent<engine::ParticleSystem>();
        auto* line = e.CreateObject(engine::Format("Rope_{0}", i))->AddComponent<engine::LineRenderer>();
        line->SetPositions({{-7.0f + i * 0.7f, -4, 0}, {-6.5f + i * 0.7f, -3, 0}, {-7.0f + i * 0.7f, -2, 0}});
    }
    engine::Object* cam = e.Find("Main Camera");
    if (state.range(0) >= 1) cam->AddComponent<engine::BlurEffect>()->blurSize = 2;
    if (state.range(0) >= 2) cam->AddComponent<engine::BloomEffect>();
    e.Step();
    engine::Drawing::DrawOffscreen();
    for (auto _ : state) {
        if (!engine::Drawing::DrawOffscreen()) state.SkipWithError("no software renderer");
    }
    engine::Drawing::Stats st = engine::Drawing::LastStats();
    state.SetLabel(engine::Format("{0} particle systems, {1} lines, {2} cameras with effects, 1280x720", st.particles, st.lines,
                                  st.effects));
}
BENCHMARK(BM_DrawFrameWithEffects)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The pixel work alone over a whole 1280x720 view: blur of radius 2, then bloom.
void BM_BlurAndBloomPixels(benchmark::State& state) {
    engine::Drawing::detail::Pixels p;
    p.width = 1280;
    p.height = 720;
    p.data.resize(static_cast<size_t>(p.width) * p.height);
    for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu);
    for (auto _ : state) {
        if (state.range(0) == 0) engine::Drawing::detail::BoxBlur(p, 2);
        else engine::Drawing::detail::Bloom(p, 2, 0.75f, 0.25f);
        benchmark::DoNotOptimize(p.data.data());
    }
    state.SetLabel(state.range(0) == 0 ? "blur" : "bloom");
}
BENCHMARK(BM_BlurAndBloomPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
