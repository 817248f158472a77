#pragma once
// The screen test scene with the list screens' own tables joined to the
// HUD's: items of every kind, shop rows, map marks and offers.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/Drawing.h"
#include "screens/ScreenTestSupport.h"

namespace screentest {

class ListScreenTest : public ScreenTest {
protected:
    std::vector<const char*> MoreTables() const override { return {"lists"}; }
    // With HW_SHOT_DIR set, writes this frame to HW_SHOT_DIR/`file`.
    void Shot(const char* file) {
        const char* dir = std::getenv("HW_SHOT_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / file).string()));
    }
};

}  // namespace screentest
