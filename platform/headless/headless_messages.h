#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/headless/machine.h"
#include "platform/message_box_port.h"

namespace oriwen::headless {

class HeadlessMessages : public MessageBoxPort {
 public:
  explicit HeadlessMessages(EffectSink& sink) : sink_(sink) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;
  void ShowNotice(WindowId beside, std::string_view text, std::string_view title) override;
  std::deque<MessageAnswer> scriptedAnswers;
  struct Shown {
    std::string text, title;
    MessageButtons buttons;
    MessageIcon icon;
  };
  std::vector<Shown> shown;
  std::vector<Shown> notices;  // buttons Ok, icon Exclamation

 private:
  EffectSink& sink_;
};

}  // namespace oriwen::headless
