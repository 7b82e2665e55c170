#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Inspector.h"

// Plain records as compact JSON.
//
// A record lists its fields once, right after its definition and in the same namespace:
//
//   struct LevelRecord {
//     int index = 0;
//     std::string name;
//     std::vector<std::string> next;
//     bool open = false;
//   };
//   ENGINE_JSON_RECORD(LevelRecord, index, name, next, open)
//
//   std::string text = engine::ToJsonText(level);   // {"index":0,"name":"简单","next":[],"open":false}
//   std::optional<LevelRecord> back = engine::FromJsonText<LevelRecord>(text);
//
// Writing gives one object with the keys in the listed order, no whitespace, and non-ASCII text
// as UTF-8 bytes (never \u escapes). Reading matches keys by name in any order and takes both
// UTF-8 and \u escapes (surrogate pairs too) and a leading byte-order mark; a key the record does
// not list is skipped, and a field the text lacks keeps its default. Text that is not JSON, a
// document nested deeper than kMaxJsonDepth, a root that is not an object, or a value of the
// wrong kind (text for a number, 1.5 or 3000000000 for a 32-bit int, 1e39 for a float, a number
// for a bool) makes the whole read "no value": nothing is thrown.
//
// Values are written as `Json` (objects keep their keys in insertion order) and read as
// `JsonDocument` (objects hash their keys, so a document with many keys reads in linear time).
//
// Field types: bool, integers, float/double, std::string, enums (as their number), nested
// records, and std::vector of any of these.

namespace engine {

// The object type of read documents: keys hashed, no order.
template <class Key, class Value, class Compare = std::less<>,
          class Allocator = std::allocator<std::pair<const Key, Value>>>
class HashedJsonObject
    : public std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>, Allocator> {
 public:
  using key_compare = Compare;
  using std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>, Allocator>::unordered_map;
};

using Json = nlohmann::ordered_json;                          // for writing
using JsonDocument = nlohmann::basic_json<HashedJsonObject>;  // for reading

// Deeper than any of the game's formats nests (skeleton files, the deepest, reach 6).
constexpr int kMaxJsonDepth = 32;

// Parses JSON text; nothing when it does not parse or nests objects and arrays deeper than
// `maxDepth`. Never throws. On failure `error` (when given) says why, in words. `rootKeys`, when
// given, receives the root object's keys in the order the text has them.
std::optional<JsonDocument> ParseJson(std::string_view text, std::string* error = nullptr,
                                      int maxDepth = kMaxJsonDepth,
                                      std::vector<std::string>* rootKeys = nullptr);
// Compact text with UTF-8 written literally; invalid UTF-8 in a string becomes U+FFFD.
std::string DumpJson(const Json& value);
std::string DumpJson(const JsonDocument& value);

namespace json_detail {

// A value of the wrong kind for its field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
Json ToValue(const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    return Inspector::ShortFloat(value);  // 0.1f is written "0.1"
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(ToValue(item));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    return Json(value);
  }
}

template <class T>
void FromValue(const JsonDocument& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) throw FieldError("expected true or false");
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer()) throw FieldError("expected a whole number");
    if (json.is_number_unsigned()) {
      auto v = json.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw FieldError("number out of range");
      out = static_cast<T>(v);
    } else {
      auto v = json.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
          throw FieldError("number out of range");
        }
      } else {
        if (v < 0 ||
            static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
          throw FieldError("number out of range");
        }
      }
      out = static_cast<T>(v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) throw FieldError("expected a number");
    double v = json.get<double>();
    if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max()))) {
      throw FieldError("number out of range");
    }
    out = static_cast<T>(v);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    FromValue(json, raw);
    out = static_cast<T>(raw);
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) throw FieldError("expected a list");
    T items;
    items.reserve(json.size());
    for (const auto& element : json) {
      typename T::value_type item{};
      FromValue(element, item);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) throw FieldError("expected text");
    out = json.get<std::string>();
  } else {
    json.get_to(out);  // a nested record: its from_json
  }
}

template <class T>
void WriteField(Json& json, const char* key, const T& value) {
  json[key] = ToValue(value);
}

template <class T>
void ReadField(const JsonDocument& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it != json.end()) FromValue(*it, field);
}

inline void RequireObject(const JsonDocument& json) {
  if (!json.is_object()) throw FieldError("expected an object");
}

}  // namespace json_detail

// The record `T` as a JSON value (an object with its fields in listed order).
template <class T>
Json ToJson(const T& record) {
  return json_detail::ToValue(record);
}

// The record `T` read from a JSON value, or nothing when the value does not fit it.
template <class T>
std::optional<T> FromJson(const JsonDocument& json) {
  try {
    T record{};
    json_detail::FromValue(json, record);
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The record as compact JSON text.
template <class T>
std::string ToJsonText(const T& record) {
  return DumpJson(ToJson(record));
}

// The record read from JSON text, or nothing when the text is not JSON or does not fit it.
template <class T>
std::optional<T> FromJsonText(std::string_view text) {
  std::optional<JsonDocument> json = ParseJson(text);
  if (!json) return std::nullopt;
  return FromJson<T>(*json);
}

}  // namespace engine

#define ENGINE_JSON_WRITE_FIELD(field) \
  ::engine::json_detail::WriteField(engine_json, #field, engine_record.field);
#define ENGINE_JSON_READ_FIELD(field) \
  ::engine::json_detail::ReadField(engine_json, #field, engine_record.field);

// Declares the JSON form of a plain record: its fields, in the order they are written.
#define ENGINE_JSON_RECORD(Type, ...)                                                     \
  inline void to_json(::engine::Json& engine_json, const Type& engine_record) {           \
    engine_json = ::engine::Json::object();                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__))       \
  }                                                                                       \
  inline void from_json(const ::engine::JsonDocument& engine_json, Type& engine_record) { \
    ::engine::json_detail::RequireObject(engine_json);                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD, __VA_ARGS__))        \
  }
