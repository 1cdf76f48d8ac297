#include "platform/linux/evdev_keyboards.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/linux/evdev_key_codes.h"

namespace oriwen::linux_shell {
namespace {

constexpr std::size_t kRecord = sizeof(input_event);

bool IsEventDevice(const char* name) { return std::strncmp(name, "event", 5) == 0; }

// A key the program has a code for (the rows' keys and the modifiers).
bool Wanted(int code) { return code >= 0 && code < 256 && VirtualKeyForEvdevCode(code) != 0; }

// Whether an event device reports any key of the program's table.
bool ReportsWantedKey(int fd) {
  constexpr std::size_t kBits = 8 * sizeof(unsigned long);
  unsigned long bits[(KEY_MAX + kBits) / kBits] = {};
  if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof bits), bits) < 0) return false;
  for (int code = 0; code < 256; ++code) {
    auto c = static_cast<std::size_t>(code);
    if ((bits[c / kBits] >> (c % kBits)) & 1UL && Wanted(code)) return true;
  }
  return false;
}

}  // namespace

std::string NoKeyboardAccessText(const std::string& directory) {
  return "后台模式需要读取键盘设备（" + directory +
         "/event*），当前用户没有权限：请把自己加入 input 组（sudo usermod -aG input "
         "用户名），或安装程序附带的 udev 规则，然后重新登录。";
}

EvdevKeyboards::EvdevKeyboards(std::string directory, KeySink sink)
    : directory_(std::move(directory)), sink_(std::move(sink)) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
}

EvdevKeyboards::~EvdevKeyboards() {
  Close();
  if (epoll_ >= 0) close(epoll_);
}

std::string EvdevKeyboards::Open() {
  if (IsOpen()) return {};
  if (epoll_ < 0) return "后台模式无法开始：" + std::string(std::strerror(errno)) + "。";
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_ >= 0) {
    // udev gives a new device its group a moment after creating it.
    inotify_add_watch(watch_, directory_.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = watch_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, watch_, &e);
  }
  DIR* dir = opendir(directory_.c_str());
  if (!dir) {
    int error = errno;
    Close();
    if (error == EACCES) return NoKeyboardAccessText(directory_);
    return "后台模式找不到键盘设备：" + directory_ + "：" + std::strerror(error) + "。";
  }
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (IsEventDevice(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  bool refused = false;
  for (const std::string& name : names) refused |= OpenDevice(name) == Opened::NoPermission;
  if (!devices_.empty()) return {};
  Close();
  if (refused) return NoKeyboardAccessText(directory_);
  return "后台模式找不到键盘设备（" + directory_ + " 中没有可读取的键盘）。";
}

void EvdevKeyboards::Close() {
  ++closes_;
  for (auto& device : devices_) close(device->fd);
  devices_.clear();
  if (watch_ >= 0) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, watch_, nullptr);
    close(watch_);
  }
  watch_ = -1;
}

EvdevKeyboards::Opened EvdevKeyboards::OpenDevice(const std::string& name) {
  for (const auto& device : devices_) {
    if (device->name == name) return Opened::Keyboard;
  }
  std::string path = directory_ + "/" + name;
  // Read only: the device is never grabbed or written.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == EACCES || errno == EPERM ? Opened::NoPermission : Opened::Failed;
  struct stat info {};
  bool keyboard = fstat(fd, &info) == 0 &&
                  (S_ISFIFO(info.st_mode) || (S_ISCHR(info.st_mode) && ReportsWantedKey(fd)));
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.fd = fd;
  if (!keyboard || epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0) {
    close(fd);
    return Opened::NotKeyboard;
  }
  auto device = std::make_unique<Device>();
  device->name = name;
  device->fd = fd;
  devices_.push_back(std::move(device));
  return Opened::Keyboard;
}

void EvdevKeyboards::Dispatch() {
  epoll_event ready[16];
  for (;;) {
    int n = epoll_wait(epoll_, ready, 16, 0);
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
      int fd = ready[i].data.fd;
      if (watch_ >= 0 && fd == watch_) {
        ReadWatch();
        continue;
      }
      auto it = std::find_if(devices_.begin(), devices_.end(),
                             [fd](const auto& d) { return d->fd == fd; });
      if (it != devices_.end()) ReadDevice(**it);
    }
  }
}

void EvdevKeyboards::ReadDevice(Device& device) {
  const unsigned closes = closes_;  // a key handed on may end background mode
  unsigned char buffer[64 * kRecord];
  for (;;) {
    std::size_t have = device.partial.size();
    std::copy(device.partial.begin(), device.partial.end(), buffer);
    ssize_t got = read(device.fd, buffer + have, sizeof buffer - have);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0) {
      // Unplugged (ENODEV), or the pipe's writer has gone: no key of it
      // stays down.
      Remove(device);
      return;
    }
    std::size_t total = have + static_cast<std::size_t>(got);
    std::size_t whole = total - total % kRecord;
    for (std::size_t at = 0; at < whole; at += kRecord) {
      input_event event{};
      std::memcpy(&event, buffer + at, kRecord);
      if (event.type == EV_SYN && event.code == SYN_DROPPED) {
        // The kernel dropped events: which keys are down is not known now.
        ReleaseHeld(device);
      } else if (event.type == EV_KEY && Wanted(event.code)) {
        bool down = event.value != 0;
        device.held.set(event.code, down);
        sink_(event.code, down);
      }
      if (closes_ != closes) return;
    }
    device.partial.assign(buffer + whole, buffer + total);
  }
}

void EvdevKeyboards::ReadWatch() {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t got = read(watch_, buffer, sizeof buffer);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && IsEventDevice(event->name)) OpenDevice(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

void EvdevKeyboards::ReleaseHeld(Device& device) {
  std::bitset<256> held = std::exchange(device.held, {});
  Release(held);
}

void EvdevKeyboards::Release(const std::bitset<256>& held) {
  unsigned closes = closes_;
  for (std::size_t code = 0; code < held.size() && closes_ == closes; ++code) {
    if (held.test(code)) sink_(static_cast<int>(code), false);
  }
}

void EvdevKeyboards::Remove(Device& device) {
  epoll_ctl(epoll_, EPOLL_CTL_DEL, device.fd, nullptr);
  close(device.fd);
  std::bitset<256> held = device.held;
  int fd = device.fd;
  std::erase_if(devices_, [fd](const auto& d) { return d->fd == fd; });
  Release(held);  // the device is gone from the list first: the sink may close
}

}  // namespace oriwen::linux_shell
