#pragma once
#include "platform/linux/qt_windows.h"
#include "platform/message_box_port.h"

namespace oriwen::linux_shell {

class QtMessages : public MessageBoxPort {
 public:
  explicit QtMessages(QtWindows& windows) : windows_(windows) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;
  void ShowNotice(WindowId beside, std::string_view text, std::string_view title) override;

 private:
  QtWindows& windows_;
};

}  // namespace oriwen::linux_shell
