// The scene's directional light follows the weather: a half-second blend at
// boot, two seconds for a change while the scene runs.
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "engine/render/Light.h"

namespace boot_test {
namespace {

using S = SceneType;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRain{0.85f, 0.95f, 0.95f, 1};
constexpr engine::Color kHeavyRain{0.25f, 0.25f, 0.65f, 1};

void ExpectColorNear(const engine::Color& c, const engine::Color& expected, float tolerance) {
    EXPECT_NEAR(c.r, expected.r, tolerance);
    EXPECT_NEAR(c.g, expected.g, tolerance);
    EXPECT_NEAR(c.b, expected.b, tolerance);
    EXPECT_NEAR(c.a, expected.a, tolerance);
}

class WeatherLight : public BootTest {
protected:
    static engine::Light& Light() { return *GameLoader::instance->directionalLight; }
    static engine::Color Between(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }
};

TEST_F(WeatherLight, TheSceneLightIsFoundAndItsColourKept) {
    BootFirst(S::Home);
    ASSERT_NE(GameLoader::instance->directionalLight.get(), nullptr);
    EXPECT_EQ(GameLoader::instance->directionalLight->object()->name, "Directional light");
    EXPECT_EQ(GameLoader::instance->originLightColor, kWhite);
}

// The first scene of a run takes the stored weather twice: as a change (a
// 2-second blend) and at boot (half a second, stepped later, so it leads);
// the slower blend then carries on to the same colour.
TEST_F(WeatherLight, StoredHeavyRainDarkensTheLightAtBoot) {
    BootFirst(S::Farm, WeatherType::HeavyRain);
    StepSeconds(0.25f);
    ExpectColorNear(Light().color, Between(kWhite, kHeavyRain, 0.5f), 0.04f);
    StepSeconds(1.8f);
    EXPECT_EQ(Light().color, kHeavyRain);
    EXPECT_EQ(GameLoader::instance->originLightColor, kWhite);  // the colour before the weather
}

// Rain over two seconds; wind leaves the rainy light; none goes back to the boot colour.
TEST_F(WeatherLight, ChangesWhileTheSceneRunsBlendOverTwoSeconds) {
    BootFirst(S::Home);
    StepSeconds(0.6f);
    GameSaveData::instance->ChangeWeather(WeatherType::Rain, true);
    EXPECT_EQ(GameSaveData::instance->UserData.currentWeather, WeatherType::Rain);
    EXPECT_EQ(KM_GameManager::instance->currentWeather, WeatherType::Rain);
    EXPECT_EQ(KM_GameManager::instance->curBGMType, BGMType::Rain);
    ASSERT_NE(GameLoader::instance->currentWeatherObject.get(), nullptr);
    StepSeconds(1.0f);
    ExpectColorNear(Light().color, Between(kWhite, kRain, 0.5f), 0.02f);
    StepSeconds(1.1f);
    EXPECT_EQ(Light().color, kRain);

    GameSaveData::instance->ChangeWeather(WeatherType::Wind, true);
    StepSeconds(2.5f);
    EXPECT_EQ(Light().color, kRain);

    GameSaveData::instance->ChangeWeather(WeatherType::None, true);
    StepSeconds(1.0f);
    ExpectColorNear(Light().color, Between(kRain, kWhite, 0.5f), 0.02f);
    StepSeconds(1.1f);
    EXPECT_EQ(Light().color, kWhite);
}

TEST_F(WeatherLight, RainIndoorsLeavesTheLightAlone) {
    BootFirst(S::Room, WeatherType::Rain);
    StepSeconds(1);
    EXPECT_EQ(Light().color, kWhite);
    GameSaveData::instance->ChangeWeather(WeatherType::HeavyRain, true);
    StepSeconds(2.5f);
    EXPECT_EQ(Light().color, kWhite);
}

TEST_F(WeatherLight, StoppedOrLostMidBlendTheLightStaysWhereItWas) {
    BootFirst(S::Home);
    StepSeconds(0.6f);
    GameSaveData::instance->ChangeWeather(WeatherType::HeavyRain, true);
    StepSeconds(0.5f);
    GameLoader::instance->StopChangeLightColor();
    const engine::Color held = Light().color;
    StepSeconds(2);
    EXPECT_EQ(Light().color, held);

    GameSaveData::instance->ChangeWeather(WeatherType::None, true);
    Step();
    engine::Destroy(Light().object());  // the blend ends quietly with its light
    StepSeconds(2.5f);
    EXPECT_EQ(GameLoader::instance->directionalLight.get(), nullptr);
}

// A scene without a light named "Directional light" gets weather but no light change.
TEST_F(WeatherLight, ASceneWithoutTheLightStillGetsItsRain) {
    BootFirst(S::Home);
    ASSERT_TRUE(Boot("Forest", {R"({"name": "Lamp", "components": [{"type": "Light"}]})"}));
    EXPECT_EQ(GameLoader::instance->directionalLight.get(), nullptr);
    GameSaveData::instance->ChangeWeather(WeatherType::Rain, true);
    EXPECT_NE(GameLoader::instance->currentWeatherObject.get(), nullptr);
    StepSeconds(2.5f);
    EXPECT_EQ(engine.Find("Lamp")->GetComponent<engine::Light>()->color, kWhite);
}

}  // namespace
}  // namespace boot_test
