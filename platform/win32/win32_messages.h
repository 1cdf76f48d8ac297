#pragma once
#include <string_view>

#include "platform/message_box_port.h"

namespace oriwen::win32 {

class Shell;

class Win32Messages : public MessageBoxPort {
 public:
  explicit Win32Messages(Shell& shell) : shell_(shell) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;
  void ShowNotice(WindowId beside, std::string_view text, std::string_view title) override;

 private:
  Shell& shell_;
};

}  // namespace oriwen::win32
