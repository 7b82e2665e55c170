#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The extras panel: a seven-day sign-in calendar, a prize wheel and a stamina meter, all paid in
// coins, kept in the preference store. One for the whole run: it survives scene loads, and a
// second one removes the first the engine lists.
//
// Sign-in: the day signed is kept as the day of the month ("DAY", as older saves have it) and as
// the full date ("DAYDate", yyyymmdd), so the same day of the next month is a new day.
// Wheel: the curve slows the wheel to rest by 8 s; if it rests away from the drawn sector it
// creeps on to it, and a curve that never rests is stopped on the sector by 16 s.
// Stamina: one point per two minutes of the wall clock up to 10; a clock set back before the
// last refill restarts the count from the new time.
class AdMore : public engine::Component {
 public:
  static bool onceGame;  // the sign-in opens by itself only once per run
  static int 原生count;
  int defaultTiLi = 10;
  engine::Ref<engine::Text> 体力Txt;
  engine::Ref<engine::Text> 金币Txt;
  engine::AnimationCurve curve;  // the wheel's speed over the spin (0..1)
  engine::Ref<engine::GameObject> 抽奖;

  static constexpr std::array<int, 7> k签到金币{5, 10, 15, 20, 25, 30, 35};
  static constexpr std::array<int, 8> k抽奖金币{35, 40, 20, 5, 10, 25, 30, 15};
  static constexpr float kSpinSeconds = 8.0f;
  static constexpr float kSettleDegreesPerSecond = 120.0f;

  // The sector a draw of 0..100 lands on.
  static int SectorOfDraw(int n);
  // Milliseconds since 1970-01-01 00:00 in local time, as "beforeTime" keeps them.
  static std::int64_t LocalMillisNow();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

  void isShow(bool show);
  void coinTxtUpdate(int coin);
  // With no stamina left opens the stamina panel and says no; otherwise takes one point.
  bool judgeHaveTiLi();
  // Opens the wheel's claim dialog.
  void InveteFun();
  void addTiLi();

  // Button handlers (hooked at start; public for scene wiring and tests).
  void OpenSignInClaim();
  void ClaimSignIn(bool doubled);
  void Spin();
  void StopSpin();
  void ClaimWheel(bool doubled);
  void AddCoins(int coins);
  void AddTiLi(int points);
  void BuyTiLi();

  int sector() const { return sector_; }
  bool spinning() const { return static_cast<bool>(a); }

 private:
  void SetUpSignIn();
  void MarkClaimed(int week) const;
  void SetUpWheel();
  void SetUpTiLi();
  void SpinStep();
  void EndSpin();
  void ShowTiLi() const;
  void Hook(engine::GameObject* at, std::function<void()> action);
  void SetShown(const char* path, bool shown) const;
  engine::GameObject* Child(const char* path) const;

  std::array<int, 7> 签到金币 = k签到金币;
  std::array<int, 8> 抽奖金币 = k抽奖金币;
  engine::Ref<engine::GameObject> 签到;
  std::function<void()> a;  // the wheel's spin step while it runs
  engine::Ref<engine::GameObject> 主签到;
  engine::Ref<engine::GameObject> 主抽奖;
  engine::Ref<engine::GameObject> 体力;

  bool canSignIn_ = false;  // today's cell is open for a claim
  bool signInClaimOpen_ = false;
  int sector_ = -1;
  float target_ = 0.0f;
  float spinTime_ = 0.0f;
  bool wheelPrizePending_ = false;
  bool started_ = false;
};
