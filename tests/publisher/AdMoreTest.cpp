/*
 * Plays through AdMore's extras panel, with its seven-day sign-in, prize wheel and stamina meter,
 * by pressing buttons and reading back stored values and visible nodes. Visit is one launch of the
 * game: it opens the preference file, sets the clock, builds the panel and steps one frame, in
 * that order, because the panel uses the saved keys and the date as it opens. State passes between
 * launches through the file in a shared TempFolder, so a Visit has to end before the next one
 * opens the same folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/AdMore.h"
#include "publisher/WallClock.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Returns the new child so that calls can nest, the inner call making the parent: Node(Node(home,
// "金币"), "金币激励", true) builds 主页/金币/金币激励 with the button on the last node only.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, bool button = false) {
  engine::GameObject& o = parent.CreateChild(name);
  o.AddRectTransform();
  if (button) o.AddComponent<engine::Button>();
  return o;
}

// The extras panel as the menu lays it out, by the names AdMore looks up.
void BuildExtras(engine::GameObject& root, engine::AnimationCurve curve) {
  AdMore& more = root.AddComponent<AdMore>();
  engine::GameObject& home = Node(root, "主页");
  Node(Node(home, "金币"), "金币激励", true);
  Node(Node(home, "体力"), "体力激励", true);
  home.SetActive(false);
  engine::GameObject& signIn = Node(root, "签到");
  engine::GameObject& days = Node(signIn, "主签到");
  // guang is the button on the day that can be claimed and ylq the stamp on a claimed day. Both
  // begin hidden, so one that shows later was switched on by AdMore.
  for (int i = 0; i < 7; ++i) {
    engine::GameObject& cell = Node(days, "Day" + std::to_string(i + 1));
    Node(cell, "guang", true).SetActive(false);
    Node(cell, "ylq").SetActive(false);
  }
  engine::GameObject& claim = Node(signIn, "领取");
  Node(claim, "双倍领取", true);
  Node(claim, "单倍领取", true);
  claim.SetActive(false);
  Node(signIn, "签到成功").SetActive(false);
  engine::GameObject& wheelPanel = Node(root, "抽奖");
  engine::GameObject& wheel = Node(wheelPanel, "主抽奖");
  Node(wheel, "关闭", true);
  Node(wheel, "领取", true);
  Node(wheel, "wheelVideo");
  Node(wheelPanel, "Text金币").AddComponent<engine::Text>();
  engine::GameObject& prize = Node(wheelPanel, "领取");
  Node(prize, "双倍领取", true);
  Node(prize, "单倍领取", true);
  prize.SetActive(false);
  Node(wheelPanel, "领取成功").SetActive(false);
  wheelPanel.SetActive(false);
  engine::GameObject& stamina = Node(root, "体力");
  Node(Node(Node(stamina, "BK"), "Top"), "Home", true);
  Node(stamina, "视频体力", true);
  Node(stamina, "金币体力", true);
  Node(stamina, "获得体力").SetActive(false);
  Node(Node(stamina, "金币不足"), "金币激励", true);
  // The nested call above returns the inner button, so its parent has to be fetched by name to be
  // hidden.
  stamina.FindChild("金币不足")->SetActive(false);
  stamina.SetActive(false);
  more.curve = std::move(curve);
  more.体力Txt = &Node(root, "TiLiText").AddComponent<engine::Text>();
  more.金币Txt = &Node(root, "CoinText").AddComponent<engine::Text>();
}

// One run of the game that opens the extras at a given moment, on the preference file of
// `folder` (so several visits share it, as launches on one phone do).
struct Visit {
  TestWorld world;
  WallClock* clock = nullptr;
  AdMore* more = nullptr;

  Visit(const TempFolder& folder, const char* moment,
        engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.5f)) {
    world.engine().AddModule<engine::PreferenceStore>(folder / "PlayerPrefs.json");
    clock = &world.engine().AddModule<WallClock>();
    Set(moment);
    // This flag is static and outlives the world, so without the reset a second Visit in the same
    // process would not begin like a fresh launch.
    AdMore::onceGame = true;
    world.LoadScene("Menu",
                    [curve](engine::Scene& scene) { BuildExtras(scene.CreateRoot("AdMore"), curve); });
    world.Step();
    // The panel's object leaves the Menu scene for the persistent one, so it is found by type and
    // not through the scene that built it.
    more = engine::FindObjectOfType<AdMore>();
  }
  // Kept as a void method because ASSERT macros return from the function they stand in, which a
  // constructor does not allow. A moment that does not parse ends only this method and leaves the
  // clock as it was.
  void Set(const char* moment) {
    std::string error;
    auto parsed = WallClock::Parse(moment, &error);
    ASSERT_TRUE(parsed) << moment << ": " << error;
    clock->SetStart(parsed);
  }
  engine::GameObject& At(const std::string& path) const {
    engine::GameObject* o = more->gameObject().FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Runs the handler directly, whether or not the button or its parents are visible. Tests use
  // this to press hidden buttons and check that nothing is paid.
  void Press(const std::string& path) { At(path).GetComponent<engine::Button>()->onClick.Invoke(); }
  // Reads only the node's own flag, so a node counts as shown even while a parent is hidden.
  bool Shown(const std::string& path) const { return At(path).activeSelf(); }
  // Gives the day from 1 to 7, or 0 when no cell glows.
  int GlowingDay() const {
    for (int i = 0; i < 7; ++i) {
      if (Shown("签到/主签到/Day" + std::to_string(i + 1) + "/guang")) return i + 1;
    }
    return 0;
  }
  int StampedDays() const {
    int n = 0;
    for (int i = 0; i < 7; ++i) n += Shown("签到/主签到/Day" + std::to_string(i + 1) + "/ylq") ? 1 : 0;
    return n;
  }
};

}  // namespace

// March 5 and April 5 share their day of the month, so a comparison by that day alone would refuse
// the second claim.
TEST(AdMoreSignIn, ASevenDayCycleKeyedByTheFullDate) {
  // Each step is a new launch on the case's folder. The first three days are worth 5, 10 and 15
  // coins: two single claims make 15, and doubling the third day adds 2 × 15 = 30 for a total of
  // 45.
  struct Step {
    const char* moment;
    int glowing;        // today's cell, 0: nothing to claim
    const char* claim;  // "single", "double" or ""
    int week, coin;     // after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"the same day of the next month is a new day",
       {{"2024-03-05T09:00:00+08:00", 1, "single", 1, 5}, {"2024-04-05T09:00:00+08:00", 2, "single", 2, 15}}},
      {"the same date again offers nothing",
       {{"2024-03-05T09:00:00+08:00", 1, "single", 1, 5}, {"2024-03-05T22:00:00+08:00", 0, "single", 1, 5}}},
      {"a double claim on the third day adds 30",
       {{"2024-03-01T09:00:00+08:00", 1, "single", 1, 5},
        {"2024-03-02T09:00:00+08:00", 2, "single", 2, 15},
        {"2024-03-03T09:00:00+08:00", 3, "double", 3, 45}}},
      {"across the year's end",
       {{"2024-12-31T23:00:00+08:00", 1, "single", 1, 5}, {"2025-01-01T00:30:00+08:00", 2, "", 1, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.moment);
      Visit v(folder, step.moment);
      EXPECT_TRUE(v.Shown("签到")) << "the sign-in opens by itself on the first visit";
      EXPECT_EQ(v.GlowingDay(), step.glowing);
      // Pressing the glowing cell only opens the claim panel, and the day counts once a claim
      // button is pressed. The last step of the year's end case presses the cell without claiming,
      // so the week stays at 1 and the coins at 5.
      if (step.glowing > 0) {
        v.Press("签到/主签到/Day" + std::to_string(step.glowing) + "/guang");
        EXPECT_TRUE(v.Shown("签到/领取"));
        EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Info, "一次"));
      }
      if (std::string(step.claim) == "single") v.Press("签到/领取/单倍领取");
      if (std::string(step.claim) == "double") v.Press("签到/领取/双倍领取");
      EXPECT_EQ(PlayerPrefs::GetInt("WEEK"), step.week);
      EXPECT_EQ(PlayerPrefs::GetInt("Coin"), step.coin);
      EXPECT_EQ(v.StampedDays(), step.week);
      EXPECT_EQ(v.more->金币Txt->text, std::to_string(step.coin));
    }
  }
}

TEST(AdMoreSignIn, AfterTheSeventhDayTheCycleStartsAgainAndOldSavesKeepTheirDay) {
  TempFolder folder;
  {
    Visit v(folder, "2024-05-20T10:00:00+08:00");
    PlayerPrefs::SetInt("WEEK", 7);
    PlayerPrefs::SetInt("DAY", 19);
    // DAYDate holds the date as one number, year, month and day, here the day before the next
    // launch. That launch finds a new day after seven signed ones, so WEEK goes back to 0 and day
    // 1 is offered again.
    PlayerPrefs::SetInt("DAYDate", 20240519);
  }
  {
    Visit v(folder, "2024-05-20T10:00:00+08:00");
    EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Info, "isNewDay"));
    EXPECT_EQ(PlayerPrefs::GetInt("WEEK"), 0);
    EXPECT_EQ(v.GlowingDay(), 1);
    EXPECT_EQ(v.StampedDays(), 0);
    v.Press("签到/主签到/Day1/guang");
    v.Press("签到/领取/单倍领取");
    v.Press("签到/领取/单倍领取");  // a second press claims nothing more
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
    EXPECT_TRUE(v.Shown("签到/签到成功"));
    EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Info, "签到成功，奖励处理"));
  }
  // A save from before the full date was kept: its day of the month still counts as signed.
  TempFolder old;
  {
    Visit v(old, "2024-06-08T10:00:00+08:00");
    PlayerPrefs::DeleteAll();
  }
  {
    // A bare world without the panel, so the file gets only these two keys and no DAYDate.
    TestWorld seed;
    seed.engine().AddModule<engine::PreferenceStore>(old / "PlayerPrefs.json");
    // DAY is a day of the month. As 8 matches June 8, today counts as signed and no cell glows,
    // while WEEK still stamps two cells.
    PlayerPrefs::SetInt("DAY", 8);
    PlayerPrefs::SetInt("WEEK", 2);
  }
  Visit v(old, "2024-06-08T10:00:00+08:00");
  EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Info, "oldDay"));
  EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Info, "之前累计签到的天数 2"));
  EXPECT_EQ(v.GlowingDay(), 0);
  EXPECT_EQ(v.StampedDays(), 2);
}

TEST(AdMoreWheel, EveryDrawLandsOnItsSectorAndPaysItsCoins) {
  struct Range {
    int from, to, sector, coins;
  };
  // The ranges include both ends and cover the 101 draws from 0 to 100 without gap or overlap.
  // Their widths differ: 11 to 55 takes 45 numbers and pays 15 coins, while 96 to 100 takes 5 and
  // pays 40.
  const Range ranges[] = {{0, 3, 3, 5},    {4, 10, 4, 10},  {11, 55, 7, 15}, {56, 65, 2, 20},
                          {66, 75, 5, 25}, {76, 85, 6, 30}, {86, 95, 0, 35}, {96, 100, 1, 40}};
  for (const Range& r : ranges) {
    for (int n = r.from; n <= r.to; ++n) {
      EXPECT_EQ(AdMore::SectorOfDraw(n), r.sector) << n;
      // The coin table is indexed by sector and not by the order of the ranges: draw 0 gives
      // sector 3, whose entry is 5 coins.
      EXPECT_EQ(AdMore::k抽奖金币[static_cast<std::size_t>(AdMore::SectorOfDraw(n))], r.coins) << n;
    }
  }
}

TEST(AdMoreWheel, ASpinAlwaysComesToRestOnTheDrawnSectorAndPaysOnce) {
  struct Case {
    const char* name;
    engine::AnimationCurve curve;
    bool doubled;
  };
  // The second curve has the value 1 at each key, so the spin cannot end by slowing down and the
  // wheel has to stop by other means within the limit checked below.
  const Case cases[] = {
      {"a curve that slows to rest", engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.3f), false},
      {"a curve that never rests", engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.0f}, {1.5f, 1.0f}}), true},
  };
  for (const Case& c : cases) {
    for (int spin = 0; spin < 4; ++spin) {
      SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(spin));
      TempFolder folder;
      Visit v(folder, "2024-03-05T09:00:00+08:00", c.curve);
      for (int i = 0; i < spin; ++i) engine::Random::Range(0, 2);  // another draw
      v.Press("抽奖/主抽奖/领取");
      ASSERT_TRUE(v.more->spinning());
      // The sector is settled by the press itself, and the prize text already shows its coins
      // before the wheel has turned a frame.
      int sector = v.more->sector();
      int prize = AdMore::k抽奖金币[static_cast<std::size_t>(sector)];
      EXPECT_EQ(v.At("抽奖/Text金币").GetComponent<engine::Text>()->text, std::to_string(prize) + "金币");
      v.Press("抽奖/主抽奖/领取");  // ignored while it spins
      int frames = 0;
      // The cap of 1800 frames, 30 s, keeps the loop from running forever if the wheel does not
      // stop. The limit for passing is 17 s, or 1020 frames.
      while (v.more->spinning() && frames < 60 * 30) {
        v.world.Step();
        ++frames;
      }
      ASSERT_FALSE(v.more->spinning()) << "the wheel stopped";
      EXPECT_LE(frames, 60 * 17);
      // fmod keeps the sign, so a wheel turned the other way gives a negative angle: -45 becomes
      // 315, the centre of sector 7.
      float angle = std::fmod(v.At("抽奖/主抽奖/wheelVideo").transform().localRotation(), 360.0f);
      if (angle < 0.0f) angle += 360.0f;
      float off = std::fabs(angle - sector * 45.0f);
      // Sector centres are 45 degrees apart, so a rest within 22.5 of the centre lies in the
      // sector. The shorter way round counts: for sector 0 at 350 degrees `off` is 350, but the
      // distance is 10.
      EXPECT_LE(std::min(off, 360.0f - off), 22.5f);
      EXPECT_FALSE(v.Shown("抽奖/领取"));
      // The prize panel does not open at the moment of rest but within the next 2.1 s, so it is
      // checked on both sides of this wait.
      v.world.StepSeconds(2.1);
      EXPECT_TRUE(v.Shown("抽奖/领取"));
      v.Press(c.doubled ? "抽奖/领取/双倍领取" : "抽奖/领取/单倍领取");
      // A second claim must add nothing: on a 15-coin sector the doubled case ends at 30 and not
      // 45.
      v.Press("抽奖/领取/单倍领取");
      EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.doubled ? 2 * prize : prize);
      EXPECT_TRUE(v.Shown("抽奖/领取成功"));
    }
  }
}

TEST(AdMoreWheel, CloseStopsTheSpinAndNoPrizeIsOffered) {
  TempFolder folder;
  Visit v(folder, "2024-03-05T09:00:00+08:00");
  v.Press("抽奖/主抽奖/领取");
  v.world.Step(30);
  v.Press("抽奖/主抽奖/关闭");
  EXPECT_FALSE(v.more->spinning());
  v.world.StepSeconds(12.0);
  EXPECT_FALSE(v.Shown("抽奖/领取"));
  // Pressing the hidden claim button shows that the prize itself is gone and not merely its panel.
  v.Press("抽奖/领取/双倍领取");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
}

TEST(AdMoreStamina, RefillsOnePointPerTwoMinutesOfTheWallClock) {
  struct Case {
    const char* name;
    int tiLi;
    const char* before;  // local time of the last refill
    const char* now;
    int expected;
    bool beforeMoves;
  };
  // The gain is one point per full two minutes, up to 10: six minutes would lift 9 to 12 but stop
  // at 10, five minutes add 2, and 1:59 adds nothing. The stored time stays put when the meter is
  // full or the wait too short. A clock set back gains nothing either, yet the stored time must
  // move, or refilling would wait until the clock had passed the old time again.
  const Case cases[] = {
      {"nine and six minutes", 9, "2024-03-05T10:00:00", "2024-03-05T10:06:00", 10, true},
      {"full stamina keeps counting", 10, "2024-03-05T09:00:00", "2024-03-05T10:00:00", 10, false},
      {"two points in five minutes", 3, "2024-03-05T10:00:00", "2024-03-05T10:05:00", 5, true},
      {"not yet two minutes", 3, "2024-03-05T10:00:00", "2024-03-05T10:01:59", 3, false},
      {"across midnight", 2, "2024-03-05T23:58:00", "2024-03-06T00:02:00", 4, true},
      {"clock set back a day", 2, "2024-03-06T10:00:00", "2024-03-05T10:00:00", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string now = std::string(c.now) + "+08:00";
    std::string before = std::string(c.before) + "+08:00";
    std::int64_t beforeMillis = 0;
    {
      TestWorld seed;
      seed.engine().AddModule<engine::PreferenceStore>(folder / "PlayerPrefs.json");
      auto at = WallClock::Parse(before, nullptr);
      ASSERT_TRUE(at);
      // beforeTime holds local wall-clock milliseconds and not Unix time, so the offset is added:
      // at +08:00 the stored number is 28,800,000 higher.
      beforeMillis = at->unixMillis + at->utcOffsetSeconds * 1000LL;
      // Marks the opening gift of stamina as already given. Without this key the launch would fill
      // the meter to 10 and hide the case's own value.
      PlayerPrefs::SetInt("TiLiFirst", 1);
      PlayerPrefs::SetInt("TiLi", c.tiLi);
      PlayerPrefs::SetString("beforeTime", std::to_string(beforeMillis));
    }
    // The refill happens while the panel opens, so the results can be read without calling
    // addTiLi.
    Visit v(folder, now.c_str());
    EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), c.expected);
    EXPECT_EQ(PlayerPrefs::GetString("beforeTime") != std::to_string(beforeMillis), c.beforeMoves);
    EXPECT_EQ(v.more->体力Txt->text, std::to_string(c.expected));
  }
}

TEST(AdMoreStamina, AClockSetBackRefillsAgainFromTheNewTimeOnTheTwoMinuteSchedule) {
  TempFolder folder;
  Visit v(folder, "2024-03-05T10:00:00+08:00");
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 10) << "the first stamina";
  EXPECT_EQ(PlayerPrefs::GetInt("TiLiFirst"), 1);
  // A successful call spends a point: these two take the meter from 10 to 8, and the three in the
  // loop below take it from 10 to 7.
  ASSERT_TRUE(v.more->judgeHaveTiLi());
  ASSERT_TRUE(v.more->judgeHaveTiLi());
  v.more->addTiLi();  // beforeTime was "0": the first refill fills at once
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 10);
  for (int i = 0; i < 3; ++i) v.more->judgeHaveTiLi();
  v.Set("2024-03-04T10:00:00+08:00");  // the phone's clock goes back a day
  // The time since the last refill is now negative, so no point is added, but the new time becomes
  // the starting point for later refills.
  v.more->addTiLi();
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 7);
  // The runs at 120 s and 240 s add one point each, from 7 to 9. Counting from the old time
  // instead, no point would come for about a day.
  v.world.StepSeconds(241.0);  // the schedule runs every 120 s of play, and the clock ran on
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 9);
}

TEST(AdMoreStamina, ButtonsAndCoinsTradeStaminaAndAnEmptyMeterOpensThePanel) {
  TempFolder folder;
  Visit v(folder, "2024-03-05T10:00:00+08:00");
  // A new save has no coins, so the purchase is refused and the shortage panel opens.
  v.Press("体力/金币体力");
  EXPECT_TRUE(v.Shown("体力/金币不足"));
  v.Press("体力/金币不足/金币激励");
  v.Press("主页/金币/金币激励");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 20);
  // The purchase costs 10 of the 20 coins and adds one point. It takes the meter to 11, since the
  // limit of 10 belongs to the timed refill.
  v.Press("体力/金币体力");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 11);
  EXPECT_TRUE(v.Shown("体力/获得体力"));
  v.Press("体力/视频体力");
  v.Press("主页/体力/体力激励");
  EXPECT_EQ(PlayerPrefs::GetInt("TiLi"), 21) << "no cap on the free points";
  PlayerPrefs::SetInt("TiLi", 0);
  EXPECT_FALSE(v.more->judgeHaveTiLi());
  EXPECT_TRUE(v.Shown("体力"));
  v.Press("体力/BK/Top/Home");
  v.world.Step();
  EXPECT_TRUE(v.world.LogContains(engine::LogLevel::Error, "Home")) << "no such scene in this game";
  v.more->isShow(true);
  EXPECT_TRUE(v.Shown("主页"));
}

TEST(AdMorePreferences, TheStoreKeepsTheKeysByTheirNames) {
  TempFolder folder;
  {
    Visit v(folder, "2024-03-05T10:00:00+08:00");
    v.Press("签到/主签到/Day1/guang");
    v.Press("签到/领取/单倍领取");
    v.more->judgeHaveTiLi();
    v.more->addTiLi();
  }
  auto json = nlohmann::json::parse(testing_support::ReadFileText(folder / "PlayerPrefs.json"));
  // Day 1 pays 5 coins. DAY is the day of the month, 5 for March 5, while WEEK counts the days
  // signed in the cycle.
  EXPECT_EQ(json["Coin"], 5);
  EXPECT_EQ(json["DAY"], 5);
  EXPECT_EQ(json["WEEK"], 1);
  // One point was spent, leaving 9, and the refill counting from a stored time of "0" filled the
  // meter again.
  EXPECT_EQ(json["TiLi"], 10);
  EXPECT_EQ(json["TiLiFirst"], 1);
  ASSERT_TRUE(json["beforeTime"].is_string());
  auto at = WallClock::Parse("2024-03-05T10:00:00+08:00", nullptr);
  // The tolerance of one second allows for the clock running on from its start while the panel is
  // in use.
  EXPECT_NEAR(std::stod(json["beforeTime"].get<std::string>()), at->unixMillis + 8 * 3600 * 1000.0, 1000.0);
}

TEST(AdMore, ASecondExtrasPanelGivesWayToTheOneThatSurvivedTheLoad) {
  TempFolder folder;
  Visit v(folder, "2024-03-05T10:00:00+08:00");
  // Belonging to the persistent scene is what carries the panel through the next scene load.
  EXPECT_EQ(v.more->gameObject().scene(), &v.world.engine().scenes().persistentScene());
  v.world.AddScene("Menu2", [](engine::Scene& scene) {
    BuildExtras(scene.CreateRoot("AdMore"), engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.5f));
  });
  // Taken before the load so that it can tell afterwards whether the first panel still exists,
  // which the raw pointer in `v.more` could not.
  engine::Ref<AdMore> first(v.more);
  v.world.engine().scenes().LoadScene("Menu2");
  v.world.Step(3);
  auto all = engine::FindObjectsOfType<AdMore>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(first);
  EXPECT_EQ(all.front(), first.get());
}
