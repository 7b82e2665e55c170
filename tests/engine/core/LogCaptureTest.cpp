#include <gtest/gtest.h>

#include <string>
#include <thread>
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

// What a thread logs while it keeps its messages reaches neither stderr nor a subscriber, and
// the other threads' messages go on as usual; written later, the kept ones arrive in order.
TEST(Logger, MessagesKeptOnAThreadReachNoOneUntilWritten) {
  LogCapture capture(LogCapture::Stderr::Kept);
  testing::internal::CaptureStderr();
  std::vector<LogEntry> kept;
  std::thread worker([&kept] {
    Logger::KeepThisThreadsMessages(&kept);
    LogError("table one is missing");
    LogWarning("table two is odd");
    Logger::KeepThisThreadsMessages(nullptr);
  });
  worker.join();
  LogWarning("from the main thread");
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("table"), std::string::npos);
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].message, "from the main thread");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].level, LogLevel::Error);
  EXPECT_EQ(kept[1].message, "table two is odd");
  for (const LogEntry& entry : kept) Logger::Instance().Write(entry.level, entry.message);
  ASSERT_EQ(capture.entries().size(), 3u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "table one is missing"));
  EXPECT_EQ(capture.entries()[2].message, "table two is odd");
}
