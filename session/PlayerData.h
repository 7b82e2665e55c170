#pragma once

#include <cstdint>
#include <string>

#include "session/refresh_type.h"

// One level's tuning: a row of the tuning table, in column order.
struct PlayerData {
  std::string LevelName;
  std::int32_t S1 = 0;  // floor grade: the carb-coma value of the calmest grade (0 in every level)
  std::int32_t S2 = 0;  // carb-coma value (0..100) where each stress grade starts
  std::int32_t S3 = 0;
  std::int32_t S4 = 0;
  std::int32_t S5 = 0;
  std::int32_t YunTanIncreaseValue = 0;  // carb load per rice bite
  float YunTanDescentRate = 0.0f;        // carb-coma decay per second
  float YunTanChangTime = 0.0f;          // seconds from a bite until the value follows it
  refresh_type ERefresh = refresh_type::老干妈;
  float XiaoCaiTime = 0.0f;              // seconds a side-dish piece holds off the carb rise
  std::int32_t CompleteGameValue = 0;    // bites to win
  float CompleteGameTime_PC = 0.0f;      // meal time, seconds
  float CompleteGameTime_SJ = 0.0f;      // meal time on phones, seconds (the game plays the PC times)
  std::int32_t CompleteTrialNumber = 0;  // how many times the court may open
  float qte_1_PC = 0.0f;                 // QTE time limits, seconds
  float qte_2_PC = 0.0f;
  float qte_3_PC = 0.0f;
  float qte_4_PC = 0.0f;
  float qte_5_PC = 0.0f;
  float qte_1_SJ = 0.0f;  // QTE time limits on phones, seconds (the game plays the PC limits)
  float qte_2_SJ = 0.0f;
  float qte_3_SJ = 0.0f;
  float qte_4_SJ = 0.0f;
  float qte_5_SJ = 0.0f;
};
