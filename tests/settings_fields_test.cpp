#include "settings/settings_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "driver_script.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "test_program.h"

namespace oriwen::testing {
namespace {

TEST(SettingsFields, CoverEveryFieldOnceAndSaveThe37KeysOnly) {
  std::set<std::string_view> names;
  int fields = 0;
  int savedKeys = 0;
  for (const SettingsField& f : SettingsFields()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_NE(f.row == nullptr, f.scalar == nullptr) << f.name;
    fields += f.row ? 5 : 1;
    if (f.saveStep > 0) savedKeys += f.row ? 5 : 1;
  }
  EXPECT_EQ(fields * static_cast<int>(sizeof(std::int32_t)), static_cast<int>(sizeof(Settings)));
  EXPECT_EQ(savedKeys, 37);
}

// The driver's printout of the record is this text after "settings ".
TEST(SettingsFields, DescribeTheRecordAsTheDriverPrintsIt) {
  TestProgram t;
  t.WriteSettingsFile("[其他]\r\n主音=-7\r\n[乐器号]\r\n3=12\r\n");
  ASSERT_TRUE(t.Start());
  std::string dir = t.directory.path();
  std::string out = headless::RunDriver("start dir=" + dir + "\nsettings\n");
  EXPECT_TRUE(headless::Contains(
      out, "settings " + DescribeSettings(t.program->settings) + " isWindows6OrLater=1"))
      << out;
  EXPECT_EQ(DescribeSettings(Settings{}).substr(0, 44),
            "rowEnabled=0,0,0,0,0 rowMayRaise=0,0,0,0,0 r");
}

}  // namespace
}  // namespace oriwen::testing
