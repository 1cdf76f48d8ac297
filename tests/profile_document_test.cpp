#include "settings/profile_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace oriwen::profile {
namespace {

TEST(ProfileRead, FindsKeysTheWayThePrivateProfileFunctionsDo) {
  const std::string text =
      "; leading comment\r\n"
      "[Main]\r\n"
      "  Alpha = one  \r\n"
      "beta=\"quoted value\"\r\n"
      "empty=\r\n"
      "alpha=second\r\n"
      ";gamma=commented\r\n"
      "[other]\n"
      "alpha=other section\n"
      "[MAIN]\r\n"
      "delta=later section of the same name\r\n";
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"main", "ALPHA", "one"},             // ASCII case, first key wins
      {"Main", "beta", "quoted value"},     // one pair of quotes removed
      {"Main", "empty", ""},                // empty value is a value
      {"Main", "gamma", std::nullopt},      // comments are not keys
      {"other", "alpha", "other section"},  // LF-only lines read too
      {"main", "delta", std::nullopt},      // only the first section counts
      {"missing", "alpha", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(text, c.section, c.key), c.value) << c.key;
}

TEST(ProfileRead, NeverCaseFoldsTheSecondByteOfAGbkCharacter) {
  // 0x81 0x41 and 0x81 0x61 are two different GBK characters whose second
  // bytes happen to be 'A' and 'a'.
  const std::string text =
      "[s]\r\n\x81"
      "A=upper\r\n\x81"
      "a=lower\r\n";
  EXPECT_EQ(Find(text, "s",
                 "\x81"
                 "a"),
            "lower");
  EXPECT_EQ(Find(text, "S",
                 "\x81"
                 "A"),
            "upper");
}

TEST(ProfileWrite, ChangesInPlaceAndKeepsEveryOtherLine) {
  const std::string text =
      "; my notes\r\n"
      "[a]\r\n"
      "x=1\r\n"
      "\r\n"
      "unknown=keep me\r\n"
      "\r\n"
      "[b]\r\n"
      "y=2\r\n";
  EXPECT_EQ(Write(text, "A", "X", "9"),
            "; my notes\r\n[a]\r\nx=9\r\n\r\nunknown=keep me\r\n\r\n[b]\r\ny=2\r\n");
  // A new key goes after the last line of its section, before the blank lines.
  EXPECT_EQ(Write(text, "a", "z", "3"),
            "; my notes\r\n[a]\r\nx=1\r\n\r\nunknown=keep me\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
  // A new section goes at the end of the file.
  EXPECT_EQ(Write(text, "c", "w", "4"), text + "[c]\r\nw=4\r\n");
}

TEST(ProfileWrite, WorksOnEmptyFilesAndFilesWithoutAFinalLineBreak) {
  EXPECT_EQ(Write("", "s", "k", "v"), "[s]\r\nk=v\r\n");
  EXPECT_EQ(Write("[s]\r\nk=1", "s", "j", "2"), "[s]\r\nk=1\r\nj=2\r\n");
  EXPECT_EQ(Write("[s]", "s", "j", "2"), "[s]\r\nj=2\r\n");
  EXPECT_EQ(Write("x=1", "s", "k", "v"), "x=1\r\n[s]\r\nk=v\r\n");
}

TEST(ProfileWrite, RefusesNamesAndValuesThatWouldNotReadBack) {
  EXPECT_TRUE(CanWrite("按键", "1", "15"));
  EXPECT_TRUE(CanWrite("s", "k", ""));
  EXPECT_FALSE(CanWrite("s", "k", "1\r\n[evil]"));
  EXPECT_FALSE(CanWrite("s]", "k", "v"));
  EXPECT_FALSE(CanWrite("s", "k=x", "v"));
  EXPECT_FALSE(CanWrite("", "k", "v"));
  EXPECT_FALSE(CanWrite("s", ";k", "v"));
}

TEST(ProfileValue, IsCutWithoutSplittingACharacter) {
  EXPECT_EQ(TruncateGbk("abcdef", 4), "abcd");
  EXPECT_EQ(TruncateGbk("ab\xB0\xA1", 3), "ab");
  EXPECT_EQ(TruncateGbk("ab\xB0\xA1", 4), "ab\xB0\xA1");
}

}  // namespace
}  // namespace oriwen::profile

namespace oriwen::profile {
namespace {

// Line ends as editors leave them: new lines take the file's own breaks,
// and the written key reads back with every other key unchanged (a CR is a
// break only where no LF follows, so a LF written after CR-only lines would
// join them).
TEST(ProfileWrite, KeepsTheFilesLineEndsAndMark) {
  struct Case {
    std::string text, section, key, expected;
  } cases[] = {
      {"[s]\nk=1\n", "s", "j", "[s]\nk=1\nj=v\n"},
      {"[s]\rk=1\r", "t", "j", "[s]\rk=1\r[t]\rj=v\r"},
      {"[s]\rk=1\r", "s", "j", "[s]\rk=1\rj=v\r"},
      {"[a]\nx=1\n[s]\rk=1\r", "t", "j", "[a]\nx=1\n[s]\rk=1\r[t]\rj=v\r"},
      {"[a]\r\nx=1\r\n[s]\rk=1", "a", "j", "[a]\r\nx=1\r\nj=v\r[s]\rk=1"},
      {"\xEF\xBB\xBF[s]\r\nk=1\r\n", "S", "J", "\xEF\xBB\xBF[s]\r\nk=1\r\nJ=v\r\n"},
  };
  for (const Case& c : cases) {
    std::string written = Write(c.text, c.section, c.key, "v");
    EXPECT_EQ(written, c.expected);
    EXPECT_EQ(Find(written, c.section, c.key), "v");
    EXPECT_EQ(Find(written, "s", "k"), Find(c.text, "s", "k")) << c.expected;
  }
  EXPECT_EQ(Find("\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k"), "1");
  EXPECT_EQ(Find("[s]\rk=1\r[t]\rj=2", "t", "j"), "2");
}

}  // namespace
}  // namespace oriwen::profile

namespace oriwen::profile {
namespace {

// Many values read and written from one reading of the text give what one
// look-up or one write at a time gives, on texts made of the awkward pieces:
// duplicate sections, names differing in case or in a GBK trail byte,
// keys outside any section, blank and comment lines, every kind of line end,
// a missing final break and the UTF-8 mark.
TEST(ProfileBatch, AgreesWithOneAtATimeOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "[a]", "[A]",     " [ b ] ",  "[\xB0\xB4]", "[\xB0\x41]", "[\xB0\x61]",
      "k=1", "K = 2",   "k2=\"q\"", "x=",         " ; k=3",     "",
      "  ",  "[broken", "=v",       "\xB0\x41=4", "\xB0\x61=5"};
  const std::vector<std::string> breaks = {"\r\n", "\n", "\r"};
  const std::vector<std::string> sections = {"a",        "A",        "b",       "c",
                                             "\xB0\xB4", "\xB0\x41", "\xB0\x61"};
  const std::vector<std::string> keys = {"k", "K", "k2", "x", "new", "\xB0\x41", "\xB0\x61", "y"};
  std::mt19937 random(20261213);
  auto pick = [&random](const auto& v) { return v[random() % v.size()]; };
  for (int round = 0; round < 3000; ++round) {
    std::string text = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    for (int n = static_cast<int>(random() % 9); n > 0; --n) {
      text += pick(pieces);
      if (n > 1 || random() % 3 != 0) text += pick(breaks);
    }
    std::vector<Entry> entries;
    std::vector<Name> names;
    for (int n = static_cast<int>(random() % 6); n > 0; --n) {
      entries.push_back({pick(sections), pick(keys), std::to_string(random() % 100)});
    }
    for (const Entry& e : entries) names.push_back({e.section, e.key});
    names.push_back({"a", "k"});

    std::string oneByOne = text;
    for (const Entry& e : entries) {
      if (CanWrite(e.section, e.key, e.value))
        oneByOne = Write(oneByOne, e.section, e.key, e.value);
    }
    ASSERT_EQ(WriteAll(text, entries), oneByOne) << "text: " << ::testing::PrintToString(text);

    auto values = FindAll(text, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_EQ(values[i], Find(text, names[i].section, names[i].key))
          << "text: " << ::testing::PrintToString(text) << " " << names[i].section << "/"
          << names[i].key;
    }
  }
}

}  // namespace
}  // namespace oriwen::profile
