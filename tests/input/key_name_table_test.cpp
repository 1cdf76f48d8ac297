#include "input/key_name_table.h"

#include <gtest/gtest.h>

#include "platform/common/gbk_codec.h"
#include "platform/headless/headless_messages.h"
#include "platform/headless/headless_process.h"

namespace oriwen::testing {
namespace {

// The key name table alone, with the message boxes and the process it may
// need when its text is damaged.
struct KeyNames : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(Ensure()); }
  bool Ensure() { return EnsureKeyNameTable(names, messages, process, kNoWindow); }
  std::string Row(std::vector<std::int32_t> codes) { return RowLabelText(names, codes); }
  headless::EffectSink sink = [](const std::string&) {};
  headless::Machine machine;
  headless::HeadlessMessages messages{sink};
  headless::HeadlessProcess process{machine, sink};
  oriwen::KeyNames names;
};

TEST_F(KeyNames, TheTableIs94LinesOf972BytesInCodePage936) {
  std::string gbk = Utf8ToGbk(KeyNameTableText());
  EXPECT_EQ(gbk.size(), 972u);
  EXPECT_FALSE(gbk.ends_with("\r\n"));
  EXPECT_EQ(names.entries.size(), 94u);
  EXPECT_TRUE(Ensure());
  EXPECT_EQ(names.entries.size(), 94u) << "a second call adds nothing";
  for (const KeyNameEntry& e : names.entries) {
    EXPECT_EQ(Utf8ToGbk(e.label).size(), e.code == 109 ? 4u : 5u) << e.code;
    EXPECT_EQ(DisplayCells(e.label), e.code == 109 ? 4 : 5) << e.code;
  }
}

TEST_F(KeyNames, RowsRenderAsFiveCellLabels) {
  EXPECT_EQ(Row({13, -13}), "LEnt REnt ");
  EXPECT_EQ(Row({8, 65, 48}), "退格 Ａ   ０   ");
  EXPECT_EQ(Row({}), "");
  EXPECT_EQ(Row({16, 255, 1000, -5}), "(16) (255)(1000)(-5) ");
  EXPECT_EQ(Row({109, 110}), "Num-NmDel");
  EXPECT_EQ(FindKeyName(names, 16), nullptr);
  ASSERT_NE(FindKeyName(names, -13), nullptr);
  std::vector<std::int32_t> row(25, 65);
  EXPECT_EQ(DisplayCells(Row(row)), 125);
  row[3] = 109;
  row[9] = 109;
  EXPECT_EQ(DisplayCells(Row(row)), 123);
}

TEST(KeyNameTableText, ADamagedTextIsRefused) {
  for (std::string_view damaged :
       {"8|退格 \r\n\r\n9|Tab  ", "8|退格 \r\n9", "8|", "27|Esc  \r\n"}) {
    EXPECT_FALSE(ParseKeyNameTable(damaged).has_value()) << damaged;
  }
  auto parsed = ParseKeyNameTable("27|Esc|dropped\r\n-13|REnt ");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->at(0).label, "Esc");
  EXPECT_EQ(parsed->at(1).code, -13);
}

}  // namespace
}  // namespace oriwen::testing
