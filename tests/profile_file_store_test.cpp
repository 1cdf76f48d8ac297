#include "platform/common/profile_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/common/gbk_codec.h"
#include "platform/common/write_permission.h"
#include "platform/headless/headless_platform.h"
#include "settings_test_support.h"

namespace oriwen {
namespace {
namespace fs = std::filesystem;

struct StoreTest : ::testing::Test {
  headless::TemporaryDirectory dir;
  ProfileFileStore store;
  std::string Path() const { return dir.path() + "\\电子琴设置.ini"; }
  fs::path File() const { return ProfileFileStore::NativePath(Path()); }
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(StoreTest, WritesGbkBytesAndReadsThemBackAsUtf8) {
  ASSERT_TRUE(store.WriteProfileString("按键", "1", "15", Path()));
  EXPECT_EQ(Bytes(), Utf8ToGbk("[按键]\r\n1=15\r\n"));
  EXPECT_EQ(Bytes().substr(0, 6), "[\xB0\xB4\xBC\xFC]");
  EXPECT_EQ(store.ReadProfileString("按键", "1", "x", Path(), 10240), "15");
  EXPECT_EQ(store.ReadProfileString("按键", "2", "默认", Path(), 10240), "默认");
}

TEST_F(StoreTest, AMissingFileGivesTheDefaultAndIsNotCreated) {
  EXPECT_EQ(store.ReadProfileString("s", "k", "d", Path(), 10240), "d");
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(StoreTest, ValuesAreCutToTheBuffer) {
  std::string longValue(20000, '7');
  ASSERT_TRUE(store.WriteProfileString("s", "k", longValue, Path()));
  EXPECT_EQ(store.ReadProfileString("s", "k", "", Path(), 10240).size(), 10239u);
}

TEST_F(StoreTest, AReadOnlyFileOrDirectoryIsNotChangedAndTheWriteFails) {
  ASSERT_TRUE(store.WriteProfileString("s", "k", "1", Path()));
  std::string before = Bytes();

  fs::permissions(File(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(store.WriteProfileString("s", "k", "2", Path()));
  EXPECT_EQ(Bytes(), before);
  fs::permissions(File(), fs::perms::owner_write, fs::perm_options::add);

  fs::permissions(dir.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(store.WriteProfileString("s", "k", "3", Path()));
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(StoreTest, AWriteLeavesNoTemporaryFileBehind) {
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(store.WriteProfileString("s", "k", std::to_string(i), Path()));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(StoreTest, RefusesAValueThatWouldInjectLines) {
  ASSERT_TRUE(store.WriteProfileString("s", "k", "1", Path()));
  std::string before = Bytes();
  EXPECT_FALSE(store.WriteProfileString("s", "k", "1\r\n[其他]\r\n主音=9", Path()));
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace oriwen

namespace oriwen {
namespace {
namespace fs = std::filesystem;
using testing::InjectedFaults;

struct BatchTest : StoreTest {
  void Put(const std::string& bytes) const {
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
  }
  ino_t Inode() const {
    struct stat st {};
    ::stat(File().c_str(), &st);
    return st.st_ino;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    return names;
  }
};

// The batch gives exactly the bytes of the same writes one by one, whatever
// the file looked like.
TEST_F(BatchTest, GivesTheBytesOfSuccessiveWrites) {
  const std::vector<ProfileWrite> writes = {
      {"按键", "1", "15"},         {"按键", "2", "25"},
      {"其他", "主音", "4"},       {"新节", "键", "值"},
      {"其他", "bad", "1\r\n[x]"},  // refused, as alone
      {"按键", "1", "16"},         {"鼠标辅助", "琴键定位", "1704"},
  };
  const std::string starts[] = {
      "",
      Utf8ToGbk("; 注释\r\n[其他]\r\n主音=3\r\n\r\n[我的]\r\nx=1\r\n"),
      Utf8ToGbk(
          "[其他]\r\n主音=3\r\n[按键]\r\n1=1\r\n[其他]\r\n主音=9"),  // duplicate, no final break
      "\xEF\xBB\xBF[其他]\r\n主音=3\r\n",                            // UTF-8 with its mark
      Utf8ToGbk("[其他]\r主音=3\r[按键]\r1=1\r"),                    // CR-only
      "[a]\nx=1\n",                                                  // LF-only
  };
  for (const std::string& start : starts) {
    Put(start);
    for (const ProfileWrite& w : writes)
      store.WriteProfileString(w.section, w.key, w.value, Path());
    std::string oneByOne = Bytes();
    Put(start);
    EXPECT_FALSE(store.WriteProfileStrings(writes, Path())) << "one value was refused";
    EXPECT_EQ(Bytes(), oneByOne);
  }
}

TEST_F(BatchTest, AFileThatCannotBeReadIsNeverWritten) {
  Put(Utf8ToGbk("[其他]\r\n主音=3\r\n"));
  InjectedFaults faults;
  StoreFileCalls().read = InjectedFaults::FailingRead;
  EXPECT_FALSE(store.WriteProfileStrings(std::vector<ProfileWrite>{{"其他", "主音", "4"}}, Path()));
  EXPECT_FALSE(store.WriteProfileString("其他", "主音", "4", Path()));
  EXPECT_EQ(store.ReadProfileString("其他", "主音", "默认", Path(), 10240), "默认");
  StoreFileCalls() = faults.saved;
  EXPECT_EQ(Bytes(), Utf8ToGbk("[其他]\r\n主音=3\r\n"));
}

TEST_F(BatchTest, ABusyFileIsRetriedThenRewrittenInPlace) {
  Put("[s]\r\nk=1\r\n");
  InjectedFaults faults;
  StoreFileCalls().rename = InjectedFaults::BusyRename;

  ino_t before = Inode();
  InjectedFaults::busyRenames = 3;  // busy for a moment: renamed over after all
  ASSERT_TRUE(store.WriteProfileString("s", "k", "2", Path()));
  EXPECT_NE(Inode(), before);
  EXPECT_EQ(Bytes(), "[s]\r\nk=2\r\n");

  before = Inode();
  InjectedFaults::busyRenames = 1000;  // always busy, as a bind-mounted file
  ASSERT_TRUE(store.WriteProfileString("s", "k", "", Path()));
  EXPECT_EQ(Inode(), before);
  EXPECT_EQ(Bytes(), "[s]\r\nk=\r\n");
  EXPECT_EQ(Entries().size(), 1u);
}

// Rewriting in place, the disk fills up part way through the new text: the
// old text goes back, or, when even that cannot be written, the copy kept
// beside the file does at the next use of the file.
TEST_F(BatchTest, AnInPlaceRewriteCutShortLeavesTheOldFile) {
  const std::string old = "[s]\r\nk=1\r\n" + std::string(5000, ';') + "\r\n";
  const std::string copyName = SaveCopyName("电子琴设置.ini");
  for (bool roomToPutBack : {true, false}) {
    Put(old);
    {
      InjectedFaults faults;
      StoreFileCalls().rename = InjectedFaults::BusyRename;
      InjectedFaults::busyRenames = 1000;
      if (roomToPutBack) {
        // The temporary file and the copy are written, the new text is not.
        StoreFileCalls().write = InjectedFaults::OneFullDiskWrite;
        InjectedFaults::failingWrite = 3;
      } else {
        // The temporary file and the copy fit, then 100 bytes of the new text.
        StoreFileCalls().write = InjectedFaults::FullDiskWrite;
        InjectedFaults::writeRoom = 2 * old.size() + 100;
      }
      ProfileFileStore saving;
      EXPECT_FALSE(saving.WriteProfileString("s", "k", "2", Path()));
      auto failures = saving.TakeWriteFailures();
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_NE(failures[0].reason.find("磁盘已满"), std::string::npos) << failures[0].reason;
      EXPECT_EQ(fs::exists(fs::path(dir.path()) / copyName), !roomToPutBack);
    }
    ProfileFileStore nextStart;
    EXPECT_EQ(nextStart.ReadProfileString("s", "k", "", Path(), 10240), "1");
    EXPECT_EQ(Bytes(), old);
    EXPECT_EQ(Entries().size(), 1u) << "the copy is gone once put back";
  }
}

TEST_F(BatchTest, TemporaryFilesOfKilledSavesAreRemovedAndLiveOnesKept) {
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string stale = ".电子琴设置.ini.oriwen-save." + std::to_string(dead) + ".77";
  const std::string live = ".电子琴设置.ini.oriwen-save.1.77";    // init never ends
  const std::string other = ".电子琴设置.ini.oriwen-save.notes";  // not one of ours
  for (const std::string& name : {stale, live, other}) {
    std::ofstream(fs::path(dir.path()) / fs::u8path(name)) << "x";
  }
  EXPECT_TRUE(IsSaveTemporary(stale, "电子琴设置.ini"));
  EXPECT_FALSE(IsSaveTemporary(other, "电子琴设置.ini"));
  ASSERT_TRUE(store.WriteProfileString("s", "k", "1", Path()));
  auto names = Entries();
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {live, other, "电子琴设置.ini"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST_F(BatchTest, ABackslashInALinuxDirectoryNameStaysInTheName) {
  fs::path odd = fs::path(dir.path()) / "a\\b";
  fs::create_directory(odd);
  std::string path = odd.string() + "\\电子琴设置.ini";
  EXPECT_EQ(ProfileFileStore::NativePath(path), odd / fs::u8path("电子琴设置.ini"));
  ASSERT_TRUE(store.WriteProfileString("s", "k", "1", path));
  EXPECT_TRUE(fs::exists(odd / fs::u8path("电子琴设置.ini")));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "a"));
}

// One rule decides where saving is allowed, for root and ordinary users alike.
TEST_F(BatchTest, ThePermissionRuleHoldsForRootAndOrdinaryUsers) {
  fs::path open = fs::path(dir.path()) / "open";
  fs::path readOnly = fs::path(dir.path()) / "read-only";
  fs::create_directory(open);
  fs::create_directory(readOnly);
  ::chmod(open.c_str(), 0755);
  ::chmod(readOnly.c_str(), 0555);
  // A directory without write bits is read-only for everybody, root too.
  EXPECT_TRUE(MayCreateFilesIn(open.string()));
  EXPECT_FALSE(MayCreateFilesIn(readOnly.string()));
  EXPECT_TRUE(fs::is_empty(open)) << "the probe file is removed";
  EXPECT_FALSE(store.WriteProfileString("s", "k", "1", readOnly.string() + "\\x.ini"));
  if (::geteuid() == 0) {
    // Another user's open directory: the system says no, and so does the rule.
    EXPECT_TRUE(testing::RunAsOrdinaryUser([&] {
      ProfileFileStore asUser;
      return !MayCreateFilesIn(open.string()) &&
             !asUser.WriteProfileString("s", "k", "1", open.string() + "\\x.ini");
    }));
  }
  ::chmod(readOnly.c_str(), 0755);
}

}  // namespace
}  // namespace oriwen
