// The whole program started on hostile settings files and under injected
// faults: each case starts it, plays a key, closes it (the save at exit),
// and ends with no crash, no hang and the user's own lines intact.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "note_engine/note_engine.h"
#include "settings/play_settings.h"
#include "settings_test_support.h"
#include "test_program.h"

namespace oriwen::testing {
namespace {
namespace fs = std::filesystem;

const std::string kUserText = "; 我的注释\r\n[其他]\r\n主音=3\r\n[我的节]\r\n自己的=保留\r\n";

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  ::lstat(file.c_str(), &st);
  return st.st_mode;
}
struct stat StatOf(const fs::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st;
}

// The file still holds the user's lines and now the saved keys too.
void ExpectSavedWithTheUsersLines(const std::string& bytes) {
  std::string text = GbkToUtf8(bytes);
  EXPECT_NE(text.find("; 我的注释\r\n[其他]\r\n主音=3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[我的节]\r\n自己的=保留\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[按键]\r\n1=15\r\n"), std::string::npos) << text;
}

struct Hostile {
  const char* name;
  std::function<void(const TestProgram&)> prepare;
  int tonic;  // what the program loads: 5 is the default, 3 the user's file
  std::function<void(const TestProgram&)> check;
  std::function<void()> faults;  // installed for the program's run
  bool asOrdinaryUser = false;
  bool needsRoot = false;
  // A save that failed is said once at exit, in a "出错" box naming the
  // file and this reason; nullptr: every write succeeded and nothing is said.
  const char* reasonAtExit = nullptr;
  friend void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }
};

using F = InjectedFaults;

const Hostile kCases[] = {
    {"DirectoryAtThePath",
     [](const TestProgram& t) {
       fs::create_directory(t.SettingsPath());
       WriteBytes(t.SettingsPath() / "inside", kUserText);
     },
     5,
     [](const TestProgram& t) {
       EXPECT_TRUE(fs::is_directory(t.SettingsPath()));
       EXPECT_EQ(ReadBytes(t.SettingsPath() / "inside"), kUserText);
     },
     nullptr, false, false, "设置文件无法读取"},
    {"Fifo", [](const TestProgram& t) { ASSERT_EQ(::mkfifo(t.SettingsPath().c_str(), 0644), 0); },
     5, [](const TestProgram& t) { EXPECT_TRUE(S_ISFIFO(ModeOf(t.SettingsPath()))); }, nullptr,
     false, false, "设置文件无法读取"},
    {"FileAboveTheSizeBound",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       fs::resize_file(t.SettingsPath(), kMaxSettingsFileBytes + 1);  // sparse
     },
     5,
     [](const TestProgram& t) {
       EXPECT_EQ(fs::file_size(t.SettingsPath()), kMaxSettingsFileBytes + 1);
       std::ifstream in(t.SettingsPath(), std::ios::binary);
       std::string head(Utf8ToGbk(kUserText).size(), '\0');
       in.read(head.data(), static_cast<std::streamsize>(head.size()));
       EXPECT_EQ(head, Utf8ToGbk(kUserText));
     },
     nullptr, false, false, "16 MB"},
    {"LinkToDevZero",
     [](const TestProgram& t) { fs::create_symlink("/dev/zero", t.SettingsPath()); }, 5,
     [](const TestProgram& t) {
       EXPECT_TRUE(fs::is_symlink(t.SettingsPath()));
       EXPECT_EQ(fs::read_symlink(t.SettingsPath()), "/dev/zero");
     },
     nullptr, false, false, "设置文件无法读取"},
    {"WriteOnlyFileAsOrdinaryUser",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       GiveToOrdinaryUser(t.SettingsPath());
       ::chmod(t.SettingsPath().c_str(), 0200);
     },
     5,
     [](const TestProgram& t) {
       EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText));
       EXPECT_EQ(ModeOf(t.SettingsPath()) & 07777, 0200u);
     },
     nullptr, true, false, "设置文件无法读取"},
    {"NoPermissionsAtAllAsOrdinaryUser",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       GiveToOrdinaryUser(t.SettingsPath());
       ::chmod(t.SettingsPath().c_str(), 0);
     },
     5, [](const TestProgram& t) { EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText)); },
     nullptr, true, false, "设置文件无法读取"},
    {"AnotherUsersFileInTheUsersDirectory",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       ::chmod(t.SettingsPath().c_str(), 0644);  // the tester's, readable by all
     },
     3,
     [](const TestProgram& t) {
       EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText));
       EXPECT_EQ(StatOf(t.SettingsPath()).st_uid, ::geteuid());
     },
     nullptr, true, true, "没有写入的权限"},
    {"PrivateModeAndOwnerAreKept",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       ::chmod(t.SettingsPath().c_str(), 0600);
       GiveToOrdinaryUser(t.SettingsPath());
     },
     3,
     [](const TestProgram& t) {
       ExpectSavedWithTheUsersLines(ReadBytes(t.SettingsPath()));
       EXPECT_EQ(ModeOf(t.SettingsPath()) & 07777, 0600u);
       EXPECT_EQ(StatOf(t.SettingsPath()).st_uid, kNobody);
     },
     nullptr, false, true},
    {"SymlinkToTheRealFile",
     [](const TestProgram& t) {
       fs::path real = t.SettingsPath().parent_path() / "real";
       fs::create_directory(real);
       WriteBytes(real / "settings.ini", Utf8ToGbk(kUserText));
       fs::create_symlink("real/settings.ini", t.SettingsPath());
     },
     3,
     [](const TestProgram& t) {
       EXPECT_TRUE(fs::is_symlink(t.SettingsPath()));
       ExpectSavedWithTheUsersLines(
           ReadBytes(t.SettingsPath().parent_path() / "real/settings.ini"));
     },
     nullptr},
    {"ReadErrorOnEveryRead",
     [](const TestProgram& t) { WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText)); }, 5,
     [](const TestProgram& t) { EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText)); },
     [] { StoreFileCalls().read = F::FailingRead; }, false, false, "设置文件无法读取"},
    {"ReadErrorPartWay",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText) + std::string(200000, ';') + "\r\n");
     },
     5,
     [](const TestProgram& t) {
       EXPECT_EQ(ReadBytes(t.SettingsPath()),
                 Utf8ToGbk(kUserText) + std::string(200000, ';') + "\r\n");
     },
     [] {
       F::readsBeforeError = 1;
       StoreFileCalls().read = F::ReadThenFail;
     },
     false, false, "设置文件无法读取"},
    {"DiskFull", [](const TestProgram& t) { WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText)); },
     3, [](const TestProgram& t) { EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText)); },
     [] {
       F::writeRoom = 100;
       StoreFileCalls().write = F::FullDiskWrite;
     },
     false, false, "磁盘已满"},
    {"FlushToDiskFails",
     [](const TestProgram& t) { WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText)); }, 3,
     [](const TestProgram& t) { EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText)); },
     [] { StoreFileCalls().fsync = F::FailingFsync; }, false, false, "写入失败"},
    {"FileTooBusyToRenameOver",
     [](const TestProgram& t) { WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText)); }, 3,
     [](const TestProgram& t) { ExpectSavedWithTheUsersLines(ReadBytes(t.SettingsPath())); },
     [] {
       F::busyRenames = 1000;
       StoreFileCalls().rename = F::BusyRename;
     }},
    {"DuplicateSections",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText + "[其他]\r\n主音=9\r\n屏蔽空格键=0\r\n"));
     },
     3,
     [](const TestProgram& t) {
       std::string text = GbkToUtf8(ReadBytes(t.SettingsPath()));
       ExpectSavedWithTheUsersLines(Utf8ToGbk(text));
       // The later section is neither read nor written.
       EXPECT_NE(text.find("[我的节]\r\n自己的=保留\r\n[其他]\r\n主音=9\r\n屏蔽空格键=0\r\n[按键]"),
                 std::string::npos)
           << text;
       EXPECT_NE(text.find("主音=3\r\n屏蔽键盘灯=1\r\n屏蔽空格键=1\r\n"), std::string::npos)
           << text;
     },
     nullptr},
    {"Utf8WithByteOrderMark",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), "\xEF\xBB\xBF" + kUserText);  // UTF-8, as an editor saves it
     },
     3,
     [](const TestProgram& t) {
       std::string bytes = ReadBytes(t.SettingsPath());
       EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF; 我的注释\r\n[其他]\r\n主音=3\r\n")) << bytes;
       EXPECT_NE(bytes.find("[我的节]\r\n自己的=保留\r\n"), std::string::npos);
       EXPECT_NE(bytes.find("[鼠标辅助]\r\n平滑切换=1\r\n"), std::string::npos);  // UTF-8 too
     },
     nullptr},
    {"CarriageReturnLineEnds",
     [](const TestProgram& t) {
       std::string text = kUserText;
       std::erase(text, '\n');
       WriteBytes(t.SettingsPath(), Utf8ToGbk(text));
     },
     3,
     [](const TestProgram& t) {
       std::string text = GbkToUtf8(ReadBytes(t.SettingsPath()));
       EXPECT_EQ(text.find('\n'), std::string::npos) << text;
       EXPECT_TRUE(text.starts_with("; 我的注释\r[其他]\r主音=3\r")) << text;
       EXPECT_NE(text.find("[我的节]\r自己的=保留\r"), std::string::npos);
       EXPECT_NE(text.find("[按键]\r1=15\r2=25\r"), std::string::npos);
     },
     nullptr},
    {"ReadOnlyFile",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       ::chmod(t.SettingsPath().c_str(), 0444);
     },
     3, [](const TestProgram& t) { EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText)); },
     nullptr, false, false, "文件是只读的"},
    {"ReadOnlyDirectory",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText));
       ::chmod(t.SettingsPath().parent_path().c_str(), 0555);
     },
     3,
     [](const TestProgram& t) {
       ::chmod(t.SettingsPath().parent_path().c_str(), 0755);
       EXPECT_EQ(ReadBytes(t.SettingsPath()), Utf8ToGbk(kUserText));
     },
     nullptr, false, false, "文件夹是只读的"},
    // Exactly as large as the loader reads: the save would make it larger,
    // and the program would load defaults from then on. It is not written.
    {"SaveThatWouldPassTheSizeBound",
     [](const TestProgram& t) {
       std::string text = Utf8ToGbk(kUserText) + ";";
       text += std::string(kMaxSettingsFileBytes - text.size() - 2, 'x') + "\r\n";
       WriteBytes(t.SettingsPath(), text);
     },
     3,
     [](const TestProgram& t) {
       EXPECT_EQ(fs::file_size(t.SettingsPath()), kMaxSettingsFileBytes);
       EXPECT_TRUE(ReadBytes(t.SettingsPath()).starts_with(Utf8ToGbk(kUserText)));
     },
     nullptr, false, false, "16 MB"},
    // The file must be written in place, and the disk has room for the new
    // text but not for the copy of the old one: the file is not touched.
    {"FileTooBusyAndNoRoomForTheCopy",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk(kUserText) + std::string(200000, ';') + "\r\n");
     },
     3,
     [](const TestProgram& t) {
       EXPECT_EQ(ReadBytes(t.SettingsPath()),
                 Utf8ToGbk(kUserText) + std::string(200000, ';') + "\r\n");
     },
     [] {
       F::busyRenames = 1000;
       StoreFileCalls().rename = F::BusyRename;
       F::writeRoom = 300000;  // the new text (about 200 KB) fits, its copy does not
       StoreFileCalls().write = F::FullDiskWrite;
     },
     false, false, "无法在旁边保存原文件的副本"},
    // A save killed while it rewrote the file in place left the file torn
    // and a whole copy of the old one beside it: the copy is put back.
    {"CopyLeftByAKilledSaveIsPutBack",
     [](const TestProgram& t) {
       WriteBytes(t.SettingsPath(), Utf8ToGbk("[其他]\r\n主音=9\r\n[按"));
       WriteBytes(t.SettingsPath().parent_path() / fs::u8path(SaveCopyName("电子琴设置.ini")),
                  Utf8ToGbk(kUserText));
     },
     3, [](const TestProgram& t) { ExpectSavedWithTheUsersLines(ReadBytes(t.SettingsPath())); },
     nullptr},
};

class HostileSettingsFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSettingsFile, NoCrashNoHangAndTheUsersLinesStay) {
  const Hostile& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  TestProgram t;
  if (c.asOrdinaryUser) GiveToOrdinaryUser(t.directory.path());
  c.prepare(t);
  auto run = [&] {
    InjectedFaults faults;
    if (c.faults) c.faults();
    if (!t.Start()) return false;
    bool loaded = t.program->play.tonic == c.tonic;
    NoteKeyDown((*t.program).noteEngine, 81, 0);
    NoteKeyUp((*t.program).noteEngine, 81);
    t.Close();
    int said = 0;
    for (const auto& box : t.platform->messages.shown) {
      if (box.title != "出错") continue;
      ++said;
      EXPECT_NE(box.text.find(t.SettingsPath().string()), std::string::npos) << box.text;
      EXPECT_NE(box.text.find(c.reasonAtExit ? c.reasonAtExit : "?"), std::string::npos)
          << box.text;
    }
    EXPECT_EQ(said, c.reasonAtExit ? 1 : 0);
    return loaded && said == (c.reasonAtExit ? 1 : 0);
  };
  EXPECT_TRUE(c.asOrdinaryUser ? RunAsOrdinaryUser(run) : run())
      << "start-up failed or did not load tonic " << c.tonic;
  c.check(t);
  for (const auto& entry : fs::recursive_directory_iterator(t.directory.path())) {
    EXPECT_FALSE(IsSaveTemporary(entry.path().filename().string(), "电子琴设置.ini") ||
                 IsSaveTemporary(entry.path().filename().string(), "settings.ini") ||
                 entry.path().filename() == fs::u8path(SaveCopyName("电子琴设置.ini")))
        << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSettingsFile, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace oriwen::testing
