#include "platform/linux/linux_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace oriwen::linux_shell {
namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProgramDirectory, IsTheExecutablesWhenWritableElseTheXdgConfigDirectory) {
  EXPECT_EQ(ChooseProgramDirectory("/opt/oriwen", true, "/home/u/.cfg", "/home/u"), "/opt/oriwen");
  EXPECT_EQ(ChooseProgramDirectory("/usr/bin", false, "/home/u/.cfg", "/home/u"),
            "/home/u/.cfg/oriwen");
  EXPECT_EQ(ChooseProgramDirectory("/usr/bin", false, std::nullopt, "/home/u"),
            "/home/u/.config/oriwen");
  // A relative XDG_CONFIG_HOME is to be ignored.
  EXPECT_EQ(ChooseProgramDirectory("/usr/bin", false, "cfg", "/home/u"), "/home/u/.config/oriwen");
}

// The executable's directory is not writable and holds the player's file:
// the first start elsewhere begins from it, later starts keep their own.
TEST(ProgramDirectory, ElsewhereStartsFromTheSettingsFileBesideTheProgram) {
  char pattern[] = "/tmp/oriwen-dirs-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  const std::filesystem::path beside = root / "bin", elsewhere = root / "config";
  std::filesystem::create_directories(beside);
  std::filesystem::create_directories(elsewhere);
  const auto name = std::filesystem::u8path("电子琴设置.ini");
  EXPECT_FALSE(StartFromSettingsBesideProgram(beside, elsewhere)) << "nothing beside the program";
  EXPECT_FALSE(std::filesystem::exists(elsewhere / name));
  WriteText(beside / name, "[其他]\r\n主音=3\r\n");
  ::chmod(beside.c_str(), 0555);
  EXPECT_TRUE(StartFromSettingsBesideProgram(beside, elsewhere));
  EXPECT_EQ(ReadText(elsewhere / name), "[其他]\r\n主音=3\r\n");
  WriteText(elsewhere / name, "[其他]\r\n主音=6\r\n");
  EXPECT_FALSE(StartFromSettingsBesideProgram(beside, elsewhere));
  EXPECT_EQ(ReadText(elsewhere / name), "[其他]\r\n主音=6\r\n");
  ::chmod(beside.c_str(), 0755);
  std::filesystem::remove_all(root);
}

TEST(ProgramDirectory, AnInstalledProgramStartsFromTheInstalledInstrumentNames) {
  char pattern[] = "/tmp/oriwen-dirs-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path prefix = pattern;
  const std::filesystem::path bin = prefix / "bin", config = prefix / "config";
  const std::filesystem::path installed = prefix / "share" / "oriwen";
  for (const auto& dir : {bin, config, installed}) std::filesystem::create_directories(dir);
  const auto name = std::filesystem::u8path("乐器名翻译.txt");
  EXPECT_FALSE(StartFromInstalledInstrumentNames(bin, config)) << "no translation installed";
  WriteText(installed / name, "installed\r\n");
  EXPECT_TRUE(StartFromInstalledInstrumentNames(bin, config));
  EXPECT_EQ(ReadText(config / name), "installed\r\n");
  // The player's own copy stays; one beside the program comes first.
  WriteText(config / name, "edited\r\n");
  EXPECT_FALSE(StartFromInstalledInstrumentNames(bin, config));
  EXPECT_EQ(ReadText(config / name), "edited\r\n");
  std::filesystem::remove(config / name);
  WriteText(bin / name, "beside\r\n");
  EXPECT_TRUE(StartFromInstalledInstrumentNames(bin, config));
  EXPECT_EQ(ReadText(config / name), "beside\r\n");
  std::filesystem::remove_all(prefix);
}

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/oriwen-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(SingleInstance, ASecondInstanceFindsTheTokenUntilTheFirstClosesIt) {
  LinuxProcess first;
  LinuxProcess second;
  EXPECT_EQ(first.OpenSingleInstanceToken("oriwenqin2.0"), kNoToken);
  TokenHandle held = first.CreateSingleInstanceToken("oriwenqin2.0");
  ASSERT_NE(held, kNoToken);
  EXPECT_EQ(LinuxProcess::LockFilePath("oriwenqin2.0"), dir_ + "/oriwenqin2.0.lock");

  TokenHandle seen = second.OpenSingleInstanceToken("oriwenqin2.0");
  EXPECT_NE(seen, kNoToken);
  second.CloseToken(seen);
  // Another name is another token.
  EXPECT_EQ(second.OpenSingleInstanceToken("other"), kNoToken);

  first.CloseToken(held);  // as the wizard's restart does
  EXPECT_EQ(second.OpenSingleInstanceToken("oriwenqin2.0"), kNoToken);
}

TEST_F(SingleInstance, AKilledInstanceLeavesNoTokenBehind) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LinuxProcess crashed;
    crashed.OpenSingleInstanceToken("oriwenqin2.0");
    crashed.CreateSingleInstanceToken("oriwenqin2.0");
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  LinuxProcess next;
  EXPECT_EQ(next.OpenSingleInstanceToken("oriwenqin2.0"), kNoToken);
  EXPECT_NE(next.CreateSingleInstanceToken("oriwenqin2.0"), kNoToken);
}

TEST(LinuxProcess, AnswersOsVersion0SoThatThereIsNoGlass) {
  EXPECT_EQ(LinuxProcess().OsMajorVersion(), 0);
}

// The program started runs on its own: the call neither waits for it nor
// leaves a child behind; a file that cannot be run is reported.
TEST(LinuxProcess, StartsAProgramWithoutWaitingForIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("oriwen-start-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "程序.sh";
  const fs::path done = dir / "done";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "#!/bin/sh\nsleep 1\ntouch '%s'\n", done.c_str());
    std::fclose(f);
  }
  fs::permissions(script, fs::perms::owner_all);
  LinuxProcess process;
  EXPECT_TRUE(process.StartProgram(script.string()));
  EXPECT_FALSE(fs::exists(done)) << "returned before the program ended";
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours is left to reap";
  for (int i = 0; i < 100 && !fs::exists(done); ++i) ::usleep(50'000);
  EXPECT_TRUE(fs::exists(done)) << "the program ran";

  EXPECT_FALSE(process.StartProgram((dir / "none").string()));
  fs::permissions(script, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(process.StartProgram(script.string())) << "not executable";
  EXPECT_FALSE(process.StartProgram(""));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace oriwen::linux_shell
