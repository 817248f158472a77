/*
 * Loads a widget scene, steps it one frame and saves the picture as a PNG in the temp folder; it
 * checks that loading and saving succeed, not the pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/Drawing.h"
#include "engine/Screen.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

class UIDraw : public test::EngineTest {};

TEST_F(UIDraw, FixtureSceneRendersHeadless) {
    ASSERT_TRUE(LoadSceneFixture("content/scenes/WidgetShot.json"));
    Step();
    std::string out = (std::filesystem::temp_directory_path() / "widgetshot.png").string();
    ASSERT_TRUE(engine::Drawing::SaveFrame(out));
}

}  // namespace
