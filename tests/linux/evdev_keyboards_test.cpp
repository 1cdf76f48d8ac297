// Background mode's keyboard reader on devices this test makes: pipes of
// input_event records in a directory of its own, as /dev/input holds
// character devices.
#include "platform/linux/evdev_keyboards.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace oriwen::linux_shell {
namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::pair<int, bool>>;

// A keyboard: a pipe named eventN whose writing end the test holds.
struct Keyboard {
  Keyboard(const fs::path& dir, const std::string& name) : path(dir / name) {
    mkfifo(path.c_str(), 0600);
    fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
  }
  ~Keyboard() { Unplug(); }
  void Send(unsigned short type, unsigned short code, int value) const {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    EXPECT_EQ(write(fd, &e, sizeof e), static_cast<ssize_t>(sizeof e));
  }
  void Key(unsigned short code, int value) const {
    Send(EV_KEY, code, value);
    Send(EV_SYN, SYN_REPORT, 0);
  }
  void Unplug() {
    if (fd >= 0) close(fd);
    fd = -1;
    fs::remove(path);
  }
  fs::path path;
  int fd = -1;
};

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Root reads any file: for the length of a test the process gives up the
// capabilities that let it, as an ordinary user has none.
struct WithoutReadOverride {
  WithoutReadOverride() {
    header.version = _LINUX_CAPABILITY_VERSION_3;
    syscall(SYS_capget, &header, saved);
    __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
    reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header, reduced);
  }
  ~WithoutReadOverride() { syscall(SYS_capset, &header, saved); }
  __user_cap_header_struct header{};
  __user_cap_data_struct saved[2]{};
};

class EvdevKeyboardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/oriwen-input-XXXXXX";
    dir = mkdtemp(name);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Waits for what the devices have to say and hands it on.
  void Pump(EvdevKeyboards& reader) {
    pollfd p{reader.WaitDescriptor(), POLLIN, 0};
    while (poll(&p, 1, 200) > 0) reader.Dispatch();
  }
  fs::path dir;
  Keys keys;
};

TEST_F(EvdevKeyboardsTest, TheKeysOfEveryKeyboardReachTheProgramAndNothingElse) {
  Keyboard first(dir, "event0");
  Keyboard second(dir, "event3");
  std::ofstream(dir / "mouse0") << "";  // not an event device
  EvdevKeyboards reader(dir.string(),
                        [this](int code, bool down) { keys.emplace_back(code, down); });
  ASSERT_EQ(reader.Open(), "");
  EXPECT_EQ(reader.DeviceCount(), 2u);
  first.Key(KEY_A, 1);
  first.Key(KEY_A, 2);      // auto-repeat
  first.Key(KEY_POWER, 1);  // no key of the program's
  first.Send(EV_KEY, BTN_LEFT, 1);
  first.Send(EV_REL, REL_X, 5);
  first.Key(KEY_A, 0);
  Pump(reader);
  // A record cut in two by the writer still counts once.
  input_event e{};
  e.type = EV_KEY;
  e.code = KEY_SPACE;
  e.value = 1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&e);
  ASSERT_EQ(write(second.fd, bytes, 10), 10);
  Pump(reader);
  ASSERT_EQ(write(second.fd, bytes + 10, sizeof e - 10), static_cast<ssize_t>(sizeof e - 10));
  Pump(reader);
  EXPECT_EQ(keys, (Keys{{KEY_A, true}, {KEY_A, true}, {KEY_A, false}, {KEY_SPACE, true}}));
}

TEST_F(EvdevKeyboardsTest, AKeyboardThatGoesAwayOrDropsEventsReleasesItsKeys) {
  for (bool unplug : {true, false}) {
    keys.clear();
    Keyboard keyboard(dir, "event1");
    Keyboard other(dir, "event2");
    EvdevKeyboards reader(dir.string(),
                          [this](int code, bool down) { keys.emplace_back(code, down); });
    ASSERT_EQ(reader.Open(), "");
    keyboard.Key(KEY_LEFTSHIFT, 1);
    keyboard.Key(KEY_A, 1);
    keyboard.Key(KEY_S, 1);
    keyboard.Key(KEY_S, 0);
    other.Key(KEY_D, 1);
    Pump(reader);
    keys.clear();
    if (unplug) {
      keyboard.Unplug();
    } else {
      keyboard.Send(EV_SYN, SYN_DROPPED, 0);
    }
    Pump(reader);
    EXPECT_EQ(keys, (Keys{{KEY_A, false}, {KEY_LEFTSHIFT, false}})) << "unplugged: " << unplug;
    EXPECT_EQ(reader.DeviceCount(), unplug ? 1u : 2u);
  }
}

TEST_F(EvdevKeyboardsTest, AKeyboardPluggedInWhileOpenIsReadAndNoneAfterClose) {
  int before = OpenDescriptors();
  Keyboard first(dir, "event0");
  EvdevKeyboards reader(dir.string(),
                        [this](int code, bool down) { keys.emplace_back(code, down); });
  ASSERT_EQ(reader.Open(), "");
  Keyboard plugged(dir, "event7");
  Pump(reader);
  EXPECT_EQ(reader.DeviceCount(), 2u);
  plugged.Key(KEY_Q, 1);
  Pump(reader);
  EXPECT_EQ(keys, (Keys{{KEY_Q, true}}));
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.DeviceCount(), 0u);
  plugged.Key(KEY_W, 1);
  Pump(reader);
  EXPECT_EQ(keys.size(), 1u);
  // Only the two pipes' writing ends and the reader's wait descriptor remain.
  EXPECT_EQ(OpenDescriptors(), before + 3);
}

TEST_F(EvdevKeyboardsTest, WhenNoKeyboardCanBeReadTheUserIsToldWhyAndNothingStaysOpen) {
  struct Case {
    const char* what;
    std::string (*prepare)(const fs::path& dir);
    const char* expected;
  };
  const Case cases[] = {
      {"no such directory", [](const fs::path& d) { return (d / "none").string(); }, "找不到"},
      {"no keyboard", [](const fs::path& d) { return d.string(); }, "没有可读取的键盘"},
      {"no permission",
       [](const fs::path& d) {
         mkfifo((d / "event4").c_str(), 0000);
         return d.string();
       },
       "input 组"},
  };
  for (const Case& c : cases) {
    std::string directory = c.prepare(dir);
    WithoutReadOverride ordinaryUser;
    EvdevKeyboards reader(directory,
                          [this](int code, bool down) { keys.emplace_back(code, down); });
    std::string why = reader.Open();
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
    EXPECT_FALSE(reader.IsOpen()) << c.what;
    EXPECT_EQ(reader.DeviceCount(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace oriwen::linux_shell
