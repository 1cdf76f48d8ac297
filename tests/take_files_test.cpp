// Takes saved as new files in the music folder.
#include "platform/common/take_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/common/file_take_store.h"
#include "platform/headless/headless_platform.h"

namespace oriwen {
namespace {
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TakeFiles, ANewTakeNeverReplacesAFileOfTheSameName) {
  headless::TemporaryDirectory tmp;
  fs::path dir = fs::path(tmp.path()) / "Music" / kTakeFolderName;  // made as needed
  const std::uint8_t first[] = {'M', 'T', 'h', 'd', 1};
  const std::uint8_t second[] = {'M', 'T', 'h', 'd', 2};
  SavedFile a = SaveNewFile(dir, "2026-12-13 05-20-31", first);
  SavedFile b = SaveNewFile(dir, "2026-12-13 05-20-31", second);
  SavedFile c = SaveNewFile(dir, "2026-12-13 05-20-31", second);
  ASSERT_TRUE(a.error.empty()) << a.error;
  ASSERT_TRUE(b.error.empty()) << b.error;
  EXPECT_EQ(a.path.filename().string(), "2026-12-13 05-20-31.mid");
  EXPECT_EQ(b.path.filename().string(), "2026-12-13 05-20-31 (2).mid");
  EXPECT_EQ(c.path.filename().string(), "2026-12-13 05-20-31 (3).mid");
  EXPECT_EQ(Contents(a.path), std::string("MThd\x01", 5));
  EXPECT_EQ(Contents(b.path), std::string("MThd\x02", 5));
  // No temporary file is left beside them.
  EXPECT_EQ(Entries(dir).size(), 3u);
}

TEST(TakeFiles, TheFolderIsAskedOfTheSystemOnceAndOnlyWhenATakeIsFirstSaved) {
  headless::TemporaryDirectory tmp;
  fs::path dir = fs::path(tmp.path()) / "Music" / kTakeFolderName;
  int asked = 0;
  FileTakeStore store = FileTakeStore::FoundWhenNeeded(
      [&] {
        ++asked;
        return dir;
      },
      {});
  EXPECT_EQ(asked, 0);  // a start-up that saves nothing does not ask
  const std::uint8_t bytes[] = {'M', 'T', 'h', 'd'};
  SavedTake first = store.SaveTake(bytes);
  SavedTake second = store.SaveTake(bytes);
  ASSERT_TRUE(first.error.empty()) << first.error;
  ASSERT_TRUE(second.error.empty()) << second.error;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Entries(dir).size(), 2u);
}

TEST(TakeFiles, AFolderThatCannotBeMadeIsAClearErrorAndWritesNothing) {
  headless::TemporaryDirectory tmp;
  fs::path blocker = fs::path(tmp.path()) / "Music";
  std::ofstream(blocker) << "a file where the folder should be";
  const std::uint8_t bytes[] = {1};
  SavedFile saved = SaveNewFile(blocker / kTakeFolderName, "x", bytes);
  EXPECT_TRUE(saved.path.empty());
  EXPECT_NE(saved.error.find("Music"), std::string::npos) << saved.error;
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{"Music"});
}

TEST(TakeFiles, TheMusicFolderIsTheUsersXdgMusicDirectoryElseMusicInTheHome) {
  headless::TemporaryDirectory tmp;
  std::string home = tmp.path();
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/cfg");
  struct Case {
    const char* what;
    const char* userDirs;    // the line in ~/.config/user-dirs.dirs, or null for no file
    const char* configHome;  // XDG_CONFIG_HOME below the home, or null
    std::string expected;
  };
  const Case cases[] = {
      {"no user-dirs.dirs", nullptr, nullptr, home + "/Music"},
      {"a folder below the home", "XDG_MUSIC_DIR=\"$HOME/音乐\"", nullptr, home + "/音乐"},
      {"an absolute folder", "XDG_MUSIC_DIR=\"/srv/music\"", nullptr, "/srv/music"},
      {"the home itself means none", "XDG_MUSIC_DIR=\"$HOME/\"", nullptr, home + "/Music"},
      {"a relative path is not valid", "XDG_MUSIC_DIR=\"music\"", nullptr, home + "/Music"},
      {"XDG_CONFIG_HOME holds the file", "XDG_MUSIC_DIR=\"$HOME/Tunes\"", "/cfg", home + "/Tunes"},
  };
  for (const Case& c : cases) {
    std::string file = home + (c.configHome ? c.configHome : "/.config") + "/user-dirs.dirs";
    fs::remove(file);
    if (c.userDirs)
      std::ofstream(file) << "# written by xdg-user-dirs-update\n" << c.userDirs << "\n";
    std::map<std::string, std::string> env{{"HOME", home}};
    if (c.configHome) env["XDG_CONFIG_HOME"] = home + c.configHome;
    auto getEnv = [&](const char* name) -> std::optional<std::string> {
      auto it = env.find(name);
      return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(XdgMusicDirectory(getEnv), fs::path(c.expected)) << c.what;
    fs::remove(file);
  }
  EXPECT_EQ(XdgMusicDirectory([](const char*) { return std::optional<std::string>(); }),
            fs::path());
}

TEST(TakeFiles, ANameIsTheLocalDateAndTime) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 3;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(TakeFileStem(t), "2026-12-03 07-05-09");
}

}  // namespace
}  // namespace oriwen
