/*
 * Runs three coin and stamina features on one persistent object, with the preference store as the
 * only lasting state. Start finds the scene objects by path, hooks their buttons and credits
 * stamina for the time away. After that, button presses change the stored numbers and then the
 * labels, while Update drives the wheel through the step function held in a. Claims are guarded by
 * flags that are cleared before paying, so a repeated press pays once.
 */
#include "publisher/AdMore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/MyHelper.h"
#include "publisher/PlacementScenes.h"
#include "publisher/WallClock.h"

using engine::PlayerPrefs;

bool AdMore::onceGame = true;
int AdMore::原生count = 0;

namespace {

// Packs the date into decimal digits: 4 February 2024 gives 20240204. Unlike the bare day number,
// it differs between months.
int TodayDate(const PlainDateTime& local) { return local.year() * 10000 + local.month() * 100 + local.day(); }

// The shorter way round the circle, 0 to 180 degrees: for 350 and 0 the raw gap is 350, and the
// result is 10.
float CircularDistance(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Brings an angle into one turn from 0; fmod keeps the sign, so -30 stays -30 and needs the added
// 360 to become 330.
float Normalized(float degrees) {
  float z = std::fmod(degrees, 360.0f);
  return z < 0.0f ? z + 360.0f : z;
}

}  // namespace

// The thresholds are the odds, out of 101 equally likely draws: 45 of them (11 to 55) give sector
// 7, worth 15 coins by default, while 5 (96 to 100) give sector 1, worth 40. Tests run from the
// top down, so their order matters.
int AdMore::SectorOfDraw(int n) {
  if (n >= 96) return 1;
  if (n >= 86) return 0;
  if (n >= 76) return 6;
  if (n >= 66) return 5;
  if (n >= 56) return 2;
  if (n >= 11) return 7;
  if (n >= 4) return 4;
  return 3;
}

std::int64_t AdMore::LocalMillisNow() {
  WallClock::Moment now = WallClock::Now();
  return now.unixMillis + static_cast<std::int64_t>(now.utcOffsetSeconds) * 1000;
}

// These strings are the ones Invoke and InvokeRepeating use below; a renamed method must keep both
// sides alike.
void AdMore::Awake() {
  RegisterMethod("addTiLi", [this] { addTiLi(); });
  RegisterMethod("InveteFun", [this] { InveteFun(); });
}

// Walks the path one name at a time from this object and returns null as soon as a part is not
// found, so callers must allow for null.
engine::GameObject* AdMore::Child(const char* path) const {
  std::string p(path);
  engine::GameObject* at = &gameObject();
  std::size_t start = 0;
  while (at != nullptr && start <= p.size()) {
    std::size_t slash = p.find('/', start);
    std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = MyHelper::FindChild(*at, part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

void AdMore::SetShown(const char* path, bool shown) const {
  if (engine::GameObject* o = Child(path)) o->SetActive(shown);
}

// A missing object or one without a Button is skipped, so a scene may leave out parts of the
// panel. The actions capture a bare this, and the Ref check keeps them from running after the
// component is gone. Each call adds another listener.
void AdMore::Hook(engine::GameObject* at, std::function<void()> action) {
  if (at == nullptr) return;
  auto* button = at->GetComponent<engine::Button>();
  if (button == nullptr) return;
  engine::Ref<AdMore> self(this);
  button->onClick.AddListener([self, action = std::move(action)] {
    if (self) action();
  });
}

void AdMore::Start() {
  auto all = engine::FindObjectsOfType<AdMore>();
  if (all.size() >= 2) {
    // The first listed one goes, whichever is running Start. If that is this one, it returns
    // before hooking buttons or starting the refill timer.
    engine::Destroy(all.front()->gameObject());
    if (all.front() == this) return;
  }
  engine::DontDestroyOnLoad(gameObject());
  started_ = true;

  签到 = Child("签到");
  抽奖 = Child("抽奖");
  SetUpSignIn();
  SetUpWheel();
  SetUpTiLi();
  InvokeRepeating("addTiLi", 120.0f, 120.0f);
  // Credits the time spent away at once; the repeating call first fires after two minutes.
  addTiLi();
  coinTxtUpdate(PlayerPrefs::GetInt("Coin"));

  Hook(Child("主页/金币/金币激励"), [this] { AddCoins(10); });
  Hook(Child("金币不足/金币激励"), [this] { AddCoins(10); });
}

// Switches the first child, not this object, which stays active itself.
void AdMore::isShow(bool show) {
  const auto& children = gameObject().children();
  if (!children.empty()) children.front()->SetActive(show);
}

void AdMore::coinTxtUpdate(int coin) {
  if (金币Txt) 金币Txt->text = std::to_string(coin);
}

void AdMore::AddCoins(int coins) {
  int coin = PlayerPrefs::GetInt("Coin") + coins;
  PlayerPrefs::SetInt("Coin", coin);
  coinTxtUpdate(coin);
}

// ---- Sign-in ----

void AdMore::SetUpSignIn() {
  if (!签到) return;
  // The static flag outlives any one instance, so a replacement panel made later in the run starts
  // with the calendar closed.
  签到->SetActive(onceGame);
  onceGame = false;
  主签到 = MyHelper::FindChild(*签到, "主签到");
  if (!主签到) return;
  Hook(Child("签到/领取/双倍领取"), [this] { ClaimSignIn(true); });
  Hook(Child("签到/领取/单倍领取"), [this] { ClaimSignIn(false); });

  PlainDateTime today = WallClock::Now().Local();
  // Saves without DAYDate have only the day of the month to compare; the first claim writes both
  // keys.
  bool sameDay = PlayerPrefs::HasKey("DAYDate") ? PlayerPrefs::GetInt("DAYDate") == TodayDate(today)
                                                : PlayerPrefs::GetInt("DAY") == today.day();
  canSignIn_ = false;
  if (sameDay) {
    engine::Log("oldDay");
    MarkClaimed(PlayerPrefs::GetInt("WEEK"));
    return;
  }
  engine::Log("isNewDay");
  // A full week starts over only on a new day, so the seventh stamp stays visible for the rest of
  // the day it was earned.
  if (PlayerPrefs::GetInt("WEEK") >= 7) PlayerPrefs::SetInt("WEEK", 0);
  // WEEK counts claimed days and so is also the index of the next cell: with WEEK at 2, cells 0
  // and 1 are stamped and cell 2 glows.
  int week = std::max(0, PlayerPrefs::GetInt("WEEK"));
  MarkClaimed(week);
  const auto& cells = 主签到->children();
  if (static_cast<std::size_t>(week) < cells.size()) {
    engine::GameObject& cell = *cells[static_cast<std::size_t>(week)];
    if (engine::GameObject* glow = cell.FindChild("guang")) {
      glow->SetActive(true);
      // Signing in opens only if the cell has its glow object, since that is the button leading to
      // the claim.
      canSignIn_ = true;
      Hook(glow, [this] { OpenSignInClaim(); });
    }
  }
}

// Stamps are set both ways, so a restarted week loses its old ones. Glows are only switched off
// here; SetUpSignIn lights today's.
void AdMore::MarkClaimed(int week) const {
  engine::Log("之前累计签到的天数 " + std::to_string(week));
  if (!主签到) return;
  const auto& cells = 主签到->children();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bool claimed = static_cast<int>(i) < week;
    if (engine::GameObject* stamp = cells[i]->FindChild("ylq")) stamp->SetActive(claimed);
    if (engine::GameObject* glow = cells[i]->FindChild("guang"); glow != nullptr && claimed)
      glow->SetActive(false);
  }
}

void AdMore::OpenSignInClaim() {
  if (!canSignIn_) return;
  engine::Log("一次");
  signInClaimOpen_ = true;
  SetShown("签到/领取", true);
}

void AdMore::ClaimSignIn(bool doubled) {
  if (!canSignIn_) return;
  // Cleared before anything is paid, so pressing the second claim button or the same one again
  // does nothing.
  canSignIn_ = false;
  signInClaimOpen_ = false;
  int week = std::max(0, PlayerPrefs::GetInt("WEEK"));
  if (主签到 && static_cast<std::size_t>(week) < 主签到->children().size()) {
    if (engine::GameObject* glow = 主签到->children()[static_cast<std::size_t>(week)]->FindChild("guang"))
      glow->SetActive(false);
  }
  PlainDateTime today = WallClock::Now().Local();
  PlayerPrefs::SetInt("DAY", today.day());
  PlayerPrefs::SetInt("DAYDate", TodayDate(today));
  // After this, week is 1 to 7, which keeps week - 1 inside the seven rewards. Claiming with WEEK
  // at 6 stores 7 and pays entry 6: 35 coins by default, or 70 doubled.
  week = std::min(week + 1, 7);
  PlayerPrefs::SetInt("WEEK", week);
  MarkClaimed(week);
  engine::Log("签到成功，奖励处理");
  SetShown("签到/签到成功", true);
  int coins = 签到金币[static_cast<std::size_t>(week - 1)];
  AddCoins(doubled ? coins * 2 : coins);
  SetShown("签到/领取", false);
}

// ---- Prize wheel ----

void AdMore::SetUpWheel() {
  // Pins the second key to time 1 and value 0, so the speed reaches zero at the end of the spin;
  // the tangents are kept.
  if (curve.length() >= 2) curve.MoveKey(1, {1.0f, 0.0f, curve[1].inTangent, curve[1].outTangent});
  sector_ = -1;
  if (!抽奖) return;
  主抽奖 = MyHelper::FindChild(*抽奖, "主抽奖");
  Hook(Child("抽奖/主抽奖/关闭"), [this] { StopSpin(); });
  Hook(Child("抽奖/主抽奖/领取"), [this] { Spin(); });
  Hook(Child("抽奖/领取/双倍领取"), [this] { ClaimWheel(true); });
  Hook(Child("抽奖/领取/单倍领取"), [this] { ClaimWheel(false); });
}

// The prize is settled here, before the wheel moves; the animation only has to arrive at it.
// Sector 7, for example, sets the target to 315 degrees. A press during a spin is ignored, and a
// new spin gives up a prize not yet claimed.
void AdMore::Spin() {
  if (a) return;
  int n = engine::Random::Range(0, 101);
  engine::Log("随机到 " + std::to_string(n));
  sector_ = SectorOfDraw(n);
  target_ = static_cast<float>(sector_) * 45.0f;
  int prize = 抽奖金币[static_cast<std::size_t>(sector_)];
  engine::Log(std::to_string(prize) + "抽奖金币，目标值" + std::to_string(static_cast<int>(target_)));
  if (抽奖) {
    if (auto* label = MyHelper::FindChild<engine::Text>(*抽奖, "Text金币")) {
      // The word after the prize: "金币", or the label's child "单位" where the scene keeps that
      // word in the language the player reads.
      const auto* unit = MyHelper::FindChild<engine::Text>(label->gameObject(), "单位");
      label->text = std::to_string(prize) + (unit != nullptr ? unit->text : std::string("金币"));
    }
  }
  wheelPrizePending_ = false;
  spinTime_ = 0.0f;
  a = [this] { SpinStep(); };
}

// Stopping mid-spin pays nothing, because only EndSpin marks the prize as pending.
void AdMore::StopSpin() { a = nullptr; }

void AdMore::SpinStep() {
  engine::GameObject* wheel = 主抽奖 ? MyHelper::FindChild(*主抽奖, "wheelVideo") : nullptr;
  if (wheel == nullptr) {
    a = nullptr;
    return;
  }
  float dt = engine::Time::deltaTime();
  float t = spinTime_;
  float u = t / kSpinSeconds;
  // Degrees for this frame: halfway through, with the curve at 0.5 and a 0.02 s frame, 10000 * 0.5
  // * 0.5 * 0.02 turns the wheel 50 degrees.
  float step = 10000.0f * curve.Evaluate(u) * u * dt;
  engine::Transform& turn = wheel->transform();
  turn.SetLocalRotation(turn.localRotation() + step);
  spinTime_ += dt;
  // Uses the time before this frame, so landing is judged only once the full spin has passed.
  if (t <= kSpinSeconds) return;
  float angle = Normalized(turn.localRotation());
  // Half of a 45 degree sector either side of the target counts as landed.
  if (CircularDistance(angle, target_) <= 22.5f) {
    EndSpin();
    return;
  }
  if (t > 2.0f * kSpinSeconds) {
    // The curve never brought the wheel to rest: stop it on the prize.
    turn.SetLocalRotation(target_);
    EndSpin();
    return;
  }
  if (std::fabs(step) < kSettleDegreesPerSecond * dt) {
    // At rest away from the prize: creep on to it.
    turn.SetLocalRotation(turn.localRotation() + kSettleDegreesPerSecond * dt - step);
  }
}

void AdMore::EndSpin() {
  a = nullptr;
  wheelPrizePending_ = true;
  // The prize can be claimed from now on, but its dialog opens two seconds later, leaving the
  // wheel in view.
  Invoke("InveteFun", 2.0f);
}

void AdMore::InveteFun() { SetShown("抽奖/领取", true); }

void AdMore::ClaimWheel(bool doubled) {
  if (!wheelPrizePending_ || sector_ < 0) return;
  wheelPrizePending_ = false;
  int prize = 抽奖金币[static_cast<std::size_t>(sector_)];
  AddCoins(doubled ? prize * 2 : prize);
  SetShown("抽奖/领取", false);
  SetShown("抽奖/领取成功", true);
}

void AdMore::Update() {
  if (a) {
    // SpinStep may set a to null while running; the copy keeps the function alive until it
    // returns.
    std::function<void()> step = a;
    step();
  }
}

// ---- Stamina ----

void AdMore::SetUpTiLi() {
  // TiLiFirst marks that the starting stamina was given, so a player who has spent down to 0 does
  // not get it again.
  if (PlayerPrefs::GetInt("TiLiFirst") == 0) {
    PlayerPrefs::SetInt("TiLiFirst", 1);
    PlayerPrefs::SetInt("TiLi", defaultTiLi);
  }
  体力 = Child("体力");
  Hook(Child("主页/体力/体力激励"), [this] { AddTiLi(5); });
  if (!体力) return;
  Hook(MyHelper::FindChild(*体力, "视频体力"), [this] { AddTiLi(5); });
  Hook(MyHelper::FindChild(*体力, "金币体力"), [this] { BuyTiLi(); });
  engine::GameObject* home = 体力.get();
  // Goes down three levels, taking the first child each time, to reach the home button; reordering
  // those children in the scene changes what gets hooked.
  for (int depth = 0; depth < 3 && home != nullptr; ++depth) {
    home = home->children().empty() ? nullptr : home->children().front().get();
  }
  Hook(home, [] { PlacementScenes::Load("Home"); });
}

void AdMore::addTiLi() {
  std::int64_t now = LocalMillisNow();
  std::int64_t before = 0;
  try {
    before = std::stoll(PlayerPrefs::GetString("beforeTime", "0"));
  } catch (...) {
    // Unreadable text counts as time 0, which makes the elapsed time huge and fills the meter.
    before = 0;
  }
  if (now < before) {
    // The clock was set back: count from the new time rather than wait for the old one.
    PlayerPrefs::SetString("beforeTime", std::to_string(now));
    before = now;
  }
  std::int64_t gained = (now - before) / 120000;
  engine::Log("增加的体力" + std::to_string(gained));
  int tiLi = PlayerPrefs::GetInt("TiLi");
  // Five minutes give 300000 / 120000 = 2 points, so 7 becomes 9. Points from ads can pass 10, and
  // the test on 9 keeps the cap from cutting those back. The minimum is taken in 64 bits, before
  // narrowing, because a first run counts from 1970.
  if (gained >= 1 && tiLi <= 9) {
    PlayerPrefs::SetInt("TiLi", static_cast<int>(std::min<std::int64_t>(tiLi + gained, 10)));
    PlayerPrefs::SetString("beforeTime", std::to_string(now));
  }
  ShowTiLi();
}

void AdMore::ShowTiLi() const {
  if (体力Txt) 体力Txt->text = std::to_string(PlayerPrefs::GetInt("TiLi"));
}

// Has no upper limit, unlike the timed refill.
void AdMore::AddTiLi(int points) {
  PlayerPrefs::SetInt("TiLi", PlayerPrefs::GetInt("TiLi") + points);
  ShowTiLi();
}

void AdMore::BuyTiLi() {
  int coin = PlayerPrefs::GetInt("Coin");
  if (coin >= 10) {
    PlayerPrefs::SetInt("Coin", coin - 10);
    PlayerPrefs::SetInt("TiLi", PlayerPrefs::GetInt("TiLi") + 1);
    coinTxtUpdate(coin - 10);
    ShowTiLi();
    SetShown("获得体力", true);
  } else {
    SetShown("金币不足", true);
  }
}

// Spends a point as it answers yes, so call it once per attempt and not as a mere query.
bool AdMore::judgeHaveTiLi() {
  int tiLi = PlayerPrefs::GetInt("TiLi");
  if (tiLi <= 0) {
    if (体力) 体力->SetActive(true);
    return false;
  }
  PlayerPrefs::SetInt("TiLi", tiLi - 1);
  ShowTiLi();
  return true;
}

void AdMore::Inspect(engine::Inspector& inspector) const {
  inspector("签到金币", 签到金币);
  inspector("抽奖金币", 抽奖金币);
  inspector("onceGame", onceGame);
  inspector("原生count", 原生count);
  inspector("defaultTiLi", defaultTiLi);
  inspector("a", static_cast<bool>(a));
  inspector("sector", sector_);
  inspector("target", target_);
  inspector("spinTime", spinTime_);
  inspector("Coin", PlayerPrefs::GetInt("Coin"));
  inspector("TiLi", PlayerPrefs::GetInt("TiLi"));
  inspector("WEEK", PlayerPrefs::GetInt("WEEK"));
  inspector("DAY", PlayerPrefs::GetInt("DAY"));
}
