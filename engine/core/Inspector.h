/*
 * Turns a component's fields into one ordered JSON object: each name and value passed to the call
 * operator goes through ToJson, which picks the form from the static type at compile time.
 */
#pragma once

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

// Collects a component's fields (name, value) for dumps and debugging.
class Inspector {
 public:
  using Json = nlohmann::ordered_json;

  template <class T>
  void operator()(const char* name, const T& value) {
    // A name given twice keeps only the last value.
    fields_[name] = ToJson(value);
  }

  const Json& fields() const { return fields_; }

  // A float printed with the digits it was written with (0.1f reads "0.1", not 0.100000001).
  static double ShortFloat(float f) {
    char buf[32];
    // Writes the shortest digits that read back as the same float, at most 15 characters or so,
    // which leaves room for the terminator that strtod needs and to_chars does not write.
    auto result = std::to_chars(buf, buf + sizeof(buf), f);
    *result.ptr = '\0';
    return std::strtod(buf, nullptr);
  }

  template <class T>
  static Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
      return ShortFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return Json::array({ShortFloat(value.x), ShortFloat(value.y)});
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return Json::array({ShortFloat(value.x), ShortFloat(value.y), ShortFloat(value.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
      return Json::array(
          {ShortFloat(value.r), ShortFloat(value.g), ShortFloat(value.b), ShortFloat(value.a)});
    } else {
      // Other types must be convertible by the JSON library, or this fails to compile.
      return Json(value);
    }
  }

 private:
  Json fields_ = Json::object();
};

}  // namespace engine
