/*
 * Checks that warm-up entries survive being written as text and read back, and that reading drops
 * malformed lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/TextWarmUp.h"

TEST(TextWarmUp, ReadsWhatItWritesAndSaysWhichLineItCannotRead) {
  const std::vector<TextWarmUp::Entry> entries = {
      {.cnGame = true, .face = engine::FontFace::Chinese, .fontSize = 40, .characters = "开饭啦！"},
      {.cnGame = true, .face = engine::FontFace::Japanese, .fontSize = 40, .characters = "設定"},
      {.cnGame = false, .face = engine::FontFace::Japanese, .fontSize = 110, .characters = "開廷,\"A"}};
  // The third entry holds a comma and a double quote, so the round trip also proves that such
  // characters come back unchanged.
  std::string error;
  EXPECT_EQ(TextWarmUp::Parse(TextWarmUp::Format(entries), &error), entries);
  EXPECT_EQ(error, "");
  EXPECT_EQ(entries[0].Split(), (std::vector<std::string>{"开", "饭", "啦", "！"}));

  // Lines that are not four fields, or name no language, face or size, are left out and the
  // first is said.
  const std::string text =
      "CN\tCN\t40\t开饭\n"
      "CN\tCN\t4x\t啦\n"
      "KR\tCN\t40\t啦\n"
      "CN\tCN\t0\t啦\n"
      "CN\tCN\t40\n"
      "\n# a note\r\n"
      "JP\tJP\t36\tご飯\r\n";
  const std::vector<TextWarmUp::Entry> read = TextWarmUp::Parse(text, &error);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].characters, "开饭");
  EXPECT_EQ(read[1].characters, "ご飯");
  EXPECT_FALSE(read[1].cnGame);
  EXPECT_EQ(error, "line 2 is not: language, face, font size, characters");
}
