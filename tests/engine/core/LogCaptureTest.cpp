#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

using namespace engine;

// Nested captures each see every line of their lifetime, and the stderr sink comes back as it
// was, whichever capture muted it.
TEST(LogCapture, NestedCapturesSeeTheirLinesAndPutTheStderrSinkBack) {
  Logger::Instance().SetStderrSink(true);
  {
    LogCapture outer(LogCapture::Stderr::Kept);
    EXPECT_TRUE(Logger::Instance().stderrSink());
    testing::internal::CaptureStderr();
    LogWarning("before the inner capture");
    {
      LogCapture inner;
      EXPECT_FALSE(Logger::Instance().stderrSink());
      LogError("inside both");
      ASSERT_EQ(inner.entries().size(), 1u);
      EXPECT_TRUE(inner.Contains(LogLevel::Error, "both"));
      EXPECT_FALSE(inner.Contains(LogLevel::Warning, "both")) << "the level counts";
      EXPECT_FALSE(inner.Contains("before"));
    }
    EXPECT_TRUE(Logger::Instance().stderrSink());
    Log("after the inner capture");
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[warning] before the inner capture"), std::string::npos);
    EXPECT_EQ(printed.find("inside both"), std::string::npos) << "muted while the inner capture lived";
    EXPECT_NE(printed.find("[info] after the inner capture"), std::string::npos);
    ASSERT_EQ(outer.entries().size(), 3u);
    EXPECT_EQ(outer.entries()[1].message, "inside both");
    outer.Clear();
    EXPECT_TRUE(outer.entries().empty());
  }
  LogCapture later;
  EXPECT_TRUE(later.entries().empty()) << "an ended capture leaves nothing behind";
}
