/*
 * Checks the conversion between C++ records and JSON text in both directions. ENGINE_JSON_RECORD
 * registers two sample records, one nested in a list of the other; ToJsonText writes them and
 * FromJsonText returns an optional that is empty when the text does not fit. Reading is lenient
 * about missing and unknown keys but strict about syntax, types and number ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace sample {

// Tense is 3 and not 1, so the expected "mood":3 shows that the enumerator's value is written and
// not its position.
enum class Mood { Calm = 0, Tense = 3 };

// Fields deliberately out of alphabetical order: the file must follow the declaration.
struct Level {
  int number = 0;
  std::string name;
  std::vector<std::string> next;
  bool open = false;
  bool done = false;
  float best = 0.0f;
  Mood mood = Mood::Calm;
  bool operator==(const Level&) const = default;
};
// The field list is kept by hand beside the struct. The round trip notices a field forgotten here
// only if TwoLevels gives it something other than its default.
ENGINE_JSON_RECORD(Level, number, name, next, open, done, best, mood)

struct Book {
  std::vector<Level> levels;
  int version = 0;
  // True by default, so a missing key can be told apart from a bool that was merely zeroed.
  bool cn = true;
  bool operator==(const Book&) const = default;
};
ENGINE_JSON_RECORD(Book, levels, version, cn)

}  // namespace sample

using engine::FromJsonText;
using engine::ToJsonText;
using sample::Book;
using sample::Level;

namespace {

// Between them the two levels give each Level field a non-default value: done and mood come from
// the second, open, next and best from the first.
Book TwoLevels() {
  Book book;
  book.levels.push_back({.number = 1, .name = "简单", .next = {"常规", "猎奇"}, .open = true, .best = 0.1f});
  book.levels.push_back({.number = 2, .name = "常規", .done = true, .mood = sample::Mood::Tense});
  book.version = 7;
  return book;
}

}  // namespace

TEST(Json, RecordsAreWrittenCompactInDeclaredOrderWithUtf8AsIs) {
  // Fields at their defaults are written too, such as the empty list. The float 0.1f comes out as
  // 0.1 without the extra digits of its double value, and a zero float keeps its ".0".
  EXPECT_EQ(
      ToJsonText(TwoLevels()),
      "{\"levels\":["
      "{\"number\":1,\"name\":\"简单\",\"next\":[\"常规\",\"猎奇\"],\"open\":true,\"done\":false,\"best\":0."
      "1,"
      "\"mood\":0},"
      "{\"number\":2,\"name\":\"常規\",\"next\":[],\"open\":false,\"done\":true,\"best\":0.0,\"mood\":3}"
      "],\"version\":7,\"cn\":true}");
}

TEST(Json, WhatIsWrittenReadsBackTheSame) {
  Book book = TwoLevels();
  std::optional<Book> back = FromJsonText<Book>(ToJsonText(book));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, book);
  // Exact comparison is intended: the text 0.1 must narrow back to the very same float.
  EXPECT_EQ(back->levels[0].best, 0.1f);
}

TEST(Json, NonAsciiTextReadsTheSameEscapedOrLiteral) {
  const char* literal = "{\"name\":\"简单 🍚\"}";
  // The emoji lies above U+FFFF, so its escape is a surrogate pair: 0x10000 + (0x3C << 10) + 0x35A
  // = 0x1F35A. The reader has to join both halves into one character.
  const char* escaped = "{\"name\":\"\\u7b80\\u5355 \\ud83c\\udf5a\"}";
  const char* withBom = "\xEF\xBB\xBF{ \"name\" : \"简单 🍚\" }\n";
  for (const char* text : {literal, escaped, withBom}) {
    std::optional<Level> level = FromJsonText<Level>(text);
    ASSERT_TRUE(level) << text;
    EXPECT_EQ(level->name, "简单 🍚") << text;
  }
}

TEST(Json, MissingFieldsKeepTheirDefaultsAndUnknownKeysAreSkipped) {
  std::optional<Book> book = FromJsonText<Book>(
      "{\"version\":2,\"extra\":{\"deep\":[1,2]},\"levels\":[{\"name\":\"x\",\"target\":\"y\"}]}");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->version, 2);
  EXPECT_TRUE(book->cn);
  ASSERT_EQ(book->levels.size(), 1u);
  // The unknown key "target" is skipped inside a nested record just as "extra" is at the top
  // level.
  EXPECT_EQ(book->levels[0], (Level{.name = "x"}));
  ASSERT_TRUE(FromJsonText<Book>("{}"));
  EXPECT_EQ(*FromJsonText<Book>("{}"), Book{});
}

TEST(Json, BadTextGivesNoValue) {
  // One wrong value deep inside rejects the whole book; no partly filled record comes back.
  // Well-formed JSON is refused too when its top level is not an object.
  const char* cases[] = {
      "",
      "   ",
      "not json",
      "{",
      "{\"version\":2",
      "{\"version\":2,}",
      "[]",
      "5",
      "null",
      "\"text\"",
      "{\"version\":\"2\"}",       // text for a number
      "{\"version\":2.5}",         // not a whole number
      "{\"version\":3000000000}",  // beyond a 32-bit int
      "{\"version\":-3000000000}",
      "{\"cn\":1}",  // a number for a bool
      "{\"cn\":null}",
      "{\"levels\":{}}",                     // an object for a list
      "{\"levels\":[5]}",                    // a number for a record
      "{\"levels\":[{\"next\":[1]}]}",       // a number in a list of texts
      "{\"levels\":[{\"name\":\"\xFF\"}]}",  // not UTF-8
      "{\"version\":2} trailing",
      "\xEF\xBB{}",  // half a byte-order mark
  };
  for (const char* text : cases) EXPECT_FALSE(FromJsonText<Book>(text)) << text;
  // ParseJson has no record to match, so only the syntax counts and a list may mix types.
  EXPECT_FALSE(engine::ParseJson("{\"a\":"));
  EXPECT_TRUE(engine::ParseJson("{\"a\":[1,2.5,\"x\",null]}"));
}

TEST(Json, IntegersAtTheEdgesOfTheirRangeAreRead) {
  EXPECT_EQ(FromJsonText<Book>("{\"version\":2147483647}")->version, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  EXPECT_EQ(FromJsonText<Book>("{\"version\":-2147483648}")->version, -2147483647 - 1);
  EXPECT_FALSE(FromJsonText<Book>("{\"version\":2147483648}"));
  EXPECT_EQ(FromJsonText<Level>("{\"best\":3}")->best, 3.0f) << "a whole number is a fine float";
}

TEST(Json, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  // The "c" is added separately because a hex escape takes every hex digit that follows, and
  // "\xFFc" would be read as one oversized escape.
  Level level{.name = std::string("ab\xFF") + "c"};
  std::string text = ToJsonText(level);
  EXPECT_NE(text.find("\"ab\xEF\xBF\xBD"
                      "c\""),
            std::string::npos)
      << text;
  // The bad byte was replaced by U+FFFD, the bytes EF BF BD, so the output is valid UTF-8 and can
  // be read back.
  EXPECT_TRUE(FromJsonText<Level>(text));
}
