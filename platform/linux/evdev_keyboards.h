#pragma once
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oriwen::linux_shell {

// The keyboards' own event devices (/dev/input/event*), read while
// background mode is on where the window system gives a program no other
// program's keys (Wayland). Reading keyboards is what a key logger does, so
// this stays narrow: devices are opened only between Open and Close, never
// grabbed or written (the program in front still gets every key), and only
// the keys the program has a code for are handed on; nothing is recorded but
// which of those keys each device holds down, so that a device that goes
// away releases them.
//
// Keyboards are the directory's event* character devices that report a
// key of the program's table, and pipes there: a pipe of input_event
// records stands in for a keyboard (replays, tests). New devices are picked
// up while open (hot plug); a device that goes away or drops events releases
// its keys.
class EvdevKeyboards {
 public:
  // A key of the program's table went down (a repeat counts as down) or up.
  using KeySink = std::function<void(int eventCode, bool down)>;
  EvdevKeyboards(std::string directory, KeySink sink);
  ~EvdevKeyboards();
  EvdevKeyboards(const EvdevKeyboards&) = delete;
  EvdevKeyboards& operator=(const EvdevKeyboards&) = delete;

  // Opens every keyboard and watches the directory. Empty when at least one
  // keyboard is open; else the reason, as one sentence for the user (no
  // permission: what grants it). Nothing stays open after a failure.
  std::string Open();
  // Closes every device and the watch. Keys held stay unreported.
  void Close();
  bool IsOpen() const { return watch_ >= 0; }
  std::size_t DeviceCount() const { return devices_.size(); }

  // A descriptor that becomes readable when there is something to read;
  // Dispatch then reads it all without blocking.
  int WaitDescriptor() const { return epoll_; }
  void Dispatch();

 private:
  struct Device {
    std::string name;
    int fd = -1;
    std::bitset<256> held;
    std::vector<unsigned char> partial;  // a record cut by a read
  };
  enum class Opened { Keyboard, NotKeyboard, NoPermission, Failed };
  Opened OpenDevice(const std::string& name);
  void ReadDevice(Device& device);
  void ReadWatch();
  void ReleaseHeld(Device& device);
  void Release(const std::bitset<256>& held);
  void Remove(Device& device);

  std::string directory_;
  KeySink sink_;
  int epoll_ = -1;
  int watch_ = -1;  // the directory's inotify descriptor while open
  std::vector<std::unique_ptr<Device>> devices_;
  unsigned closes_ = 0;  // counts Close calls: a key handed on may close
};

// The sentence shown when the keyboards may not be read.
std::string NoKeyboardAccessText(const std::string& directory);

}  // namespace oriwen::linux_shell
