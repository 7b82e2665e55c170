#pragma once

#include <cstdint>
#include <string_view>

// The side-dish kinds, as the tuning table names them.
enum class refresh_type : std::int32_t {
  老干妈 = 0,
  汉堡肉 = 1,
  纳豆 = 2,
  鸡蛋 = 3,
  烧鸟串 = 4,
  馒头 = 5,
};

inline constexpr std::string_view kRefreshTypeNames[] = {"老干妈", "汉堡肉", "纳豆",
                                                         "鸡蛋",   "烧鸟串", "馒头"};
