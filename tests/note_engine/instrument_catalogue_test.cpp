#include "note_engine/instrument_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/main_window_layout.h"
#include "note_engine/instrument_names.h"
#include "platform/common/gbk_codec.h"
#include "settings_window/settings_window.h"
#include "settings_window/settings_window_layout.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

constexpr std::size_t kTrumpet = 55;  // entries are 0-based here
constexpr std::size_t kMutedTrumpet = 58;

TEST(InstrumentCatalogue, WithoutATranslationEveryEntryIsTheComponentsName) {
  auto entries = CatalogueFromText("");
  ASSERT_EQ(entries.size(), 127u);
  EXPECT_EQ(entries[0], "Acoustic Grand Piano");
  EXPECT_EQ(entries[25], "Acoustic Guitar (steel)Electric Guitar (jazz)");
  EXPECT_EQ(entries[126], "Gunshot");
}

TEST(InstrumentCatalogue, MatchingRules) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t entry;
    std::string want;
  } cases[] = {
      {"a matching line is taken whole, blanks included", "  Trumpet 小号  \r\n", kTrumpet,
       "  Trumpet 小号  "},
      {"a comment is only '//' at the very start", "//Trumpet 小号\r\n", kTrumpet, "Trumpet"},
      {"blanks before '//' make a candidate line", "  //Trumpet 小号", kTrumpet,
       "  //Trumpet 小号"},
      {"the first line holding the name wins", "Trumpet A\r\nTrumpet B", kTrumpet, "Trumpet A"},
      {"letter case must match", "trumpet 小号\r\n", kTrumpet, "Trumpet"},
      {"a longer name's line placed first serves the shorter name",
       "Muted Trumpet 弱音小号\r\nTrumpet 小号\r\n", kTrumpet, "Muted Trumpet 弱音小号"},
      {"and the longer name is then left without one", "Muted Trumpet 弱音小号\r\nTrumpet 小号\r\n",
       kMutedTrumpet, "Muted Trumpet"},
      {"in instrument order both find their lines", "Trumpet 小号\r\nMuted Trumpet 弱音小号\r\n",
       kMutedTrumpet, "Muted Trumpet 弱音小号"},
      {"a lone LF ends no line: the first name found takes the whole text",
       "Trumpet 小号\nTuba 大号\n", kTrumpet, "Trumpet 小号\nTuba 大号\n"},
      {"so that the other name keeps its own", "Trumpet 小号\nTuba 大号\n", 57, "Tuba"},
      {"a line with two names serves the first in component order", "Tuba Trumpet", kTrumpet,
       "Tuba Trumpet"},
  };
  for (const Case& c : cases) {
    auto entries = CatalogueFromText(c.text);
    ASSERT_EQ(entries.size(), 127u) << c.what;
    EXPECT_EQ(entries[c.entry], c.want) << c.what;
  }
}

TEST(InstrumentCatalogue, TheShippedTranslationNamesEveryInstrumentOnItsOwnLine) {
  std::ifstream in(
      std::filesystem::path(ORIWEN_SOURCE_DIR) / "data" / std::filesystem::u8path("乐器名翻译.txt"),
      std::ios::binary);
  ASSERT_TRUE(in) << "data/乐器名翻译.txt";
  std::string gbk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto entries = CatalogueFromText(GbkToUtf8(gbk));
  for (int n = 1; n <= kInstrumentCount; ++n) {
    const std::string& entry = entries[static_cast<std::size_t>(n - 1)];
    std::string name(InstrumentName(n));
    EXPECT_TRUE(entry.starts_with(name + " ") && entry.size() > name.size() + 1)
        << n << ": " << entry;
  }
}

// The file beside the program, read once per run, fills all six lists.
TEST(InstrumentCatalogue, IsReadOnceAndFillsTheSixLists) {
  TestProgram t;
  auto file =
      std::filesystem::path(t.machine.programDirectory) / std::filesystem::u8path("乐器名翻译.txt");
  std::ofstream(file, std::ios::binary) << Utf8ToGbk("Gunshot 枪声\r\nAcoustic Grand Piano 大钢琴");
  ASSERT_TRUE(t.Start());
  OpenSettingsWindow(*t.program);
  WindowId settings = t.program->settingsWindow.window;
  auto& w = t.platform->windows;
  for (std::string_view list : InstrumentLists()) {
    auto items = w.Items(settings, list);
    ASSERT_EQ(items.size(), 127u) << list;
    EXPECT_EQ(items[0], "Acoustic Grand Piano 大钢琴") << list;
    EXPECT_EQ(items[126], "Gunshot 枪声") << list;
  }
  // Changes to the file count from the next run only.
  std::ofstream(file, std::ios::binary) << "Gunshot!";
  CloseSettingsWindow(*t.program);
  OpenSettingsWindow(*t.program);
  EXPECT_EQ(w.Items(t.program->settingsWindow.window, InstrumentLists()[5])[126], "Gunshot 枪声");
}

}  // namespace
}  // namespace oriwen::testing
