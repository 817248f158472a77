// Frame captures: only a file actually written counts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Drawing.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace {

class Capture : public test::EngineTest {};

TEST_F(Capture, OnlyWrittenFilesCount) {
    Make("Main Camera")->AddComponent<engine::Camera>();
    const std::string good = testing::TempDir() + "hw-capture-test.png";
    // Removes a file left by an earlier run, so the size check below can only pass on a picture
    // written now.
    std::filesystem::remove(good);
    // The count runs on across captures, so only its growth is compared.
    const int before = engine::Drawing::CapturesWritten();

    engine::LogCapture log;
    engine::Drawing::RequestCapture(good);
    engine::Drawing::RequestCapture("/proc/hw-capture-test.png");  // no file can be made there
    engine::Drawing::RequestCapture(testing::TempDir() + "no/such/folder/frame.png");
    // One frame serves the three requests; the two that fail log one line each and leave the count
    // alone.
    Step();
    EXPECT_EQ(engine::Drawing::CapturesWritten(), before + 1);
    EXPECT_GT(std::filesystem::file_size(good), 0u);
    EXPECT_EQ(log.Lines().size(), 2u);
    std::filesystem::remove(good);
}

}  // namespace
