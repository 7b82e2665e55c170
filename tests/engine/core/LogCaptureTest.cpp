#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A subscriber may log, unsubscribe itself or another, or subscribe a new one while a message is
// handed out: the one removed hears nothing more (not even the rest of that message), the one
// added hears from the next message on, and a message logged inside reaches everyone left.
TEST(Logger, SubscribersComingAndGoingWhileAMessageIsHandedOut) {
  Logger& logger = Logger::Instance();
  LogCapture quiet;
  std::vector<std::string> heard;
  Logger::SubscriptionId second = 0;
  Logger::SubscriptionId added = 0;
  const Logger::SubscriptionId first = logger.Subscribe([&](const LogEntry& e) {
    heard.push_back("first:" + e.message);
    if (e.message == "drop the second") logger.Unsubscribe(second);
    if (e.message == "add one") {
      added = logger.Subscribe([&](const LogEntry& inner) { heard.push_back("added:" + inner.message); });
      Log("inside");
    }
  });
  second = logger.Subscribe([&](const LogEntry& e) { heard.push_back("second:" + e.message); });
  Log("add one");
  Log("drop the second");
  Log("last");
  logger.Unsubscribe(first);
  logger.Unsubscribe(added);
  Log("nobody");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:add one", "first:inside", "second:inside", "added:inside",
                                             "second:add one", "first:drop the second",
                                             "added:drop the second", "first:last", "added:last"}));
  EXPECT_EQ(quiet.entries().size(), 5u) << "a capture subscribed before them hears every message";
}
