#pragma once
#include <functional>
#include <string>

#include "platform/linux/linux_midi.h"
#include "platform/linux/options.h"
#include "platform/message_box_port.h"

namespace oriwen::linux_shell {

// Before Qt starts, after the sound options were checked (CheckSoundOptions):
// an X display that does not answer. Prints the reason and gives the exit
// code, or -1 to go on.
int CheckBeforeStart(const Options& options);

// The message boxes of the program, with the reason the synthesizer could
// not be had written below "设备初始化失败". When background mode cannot
// start, the box says why and what to do on this system (the keyboards'
// devices may not be read), where the program's own words name Windows'
// security software.
class MessagesWithDeviceReason : public MessageBoxPort {
 public:
  MessagesWithDeviceReason(MessageBoxPort& messages, LinuxMidi& midi)
      : messages_(messages), midi_(midi) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;
  void ShowNotice(WindowId beside, std::string_view text, std::string_view title) override {
    messages_.ShowNotice(beside, text, title);
  }
  // Why background mode could not start; empty when nothing is known.
  std::function<std::string()> backgroundFailure;

 private:
  MessageBoxPort& messages_;
  LinuxMidi& midi_;
};

// When the synthesizer fails while loading behind the shown window: the
// same "设备初始化失败" box (with the reason) over OWNER's window, then the
// process ends at once with exit code 0, without saving the settings.
void EndWhenSynthFails(LinuxMidi& midi, MessageBoxPort& messages, std::function<WindowId()> owner);

}  // namespace oriwen::linux_shell
