// The conformance suite on the headless platform; the Linux and Windows
// programs run the same suite against their own window systems.
#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "tests/conformance/conformance.h"

namespace oriwen::conformance {
namespace {

class HeadlessHarness : public ShellHarness {
 public:
  HeadlessHarness() : platform_(machine_, [](const std::string&) {}) {}
  Ports ports() override { return platform_.ports(); }
  void Attach(Program& program) override { platform_.desktop.Attach(program); }
  void Click(WindowId window, std::string_view control) override {
    platform_.desktop.Click(window, control);
  }
  void ChooseItem(WindowId window, std::string_view control, int index) override {
    platform_.desktop.Choose(window, control, index);
  }
  void MoveScrollBar(WindowId window, std::string_view control, int position) override {
    platform_.desktop.Scroll(window, control, position);
  }
  void Mouse(WindowId window, std::string_view control, ControlEventKind button,
             Point at) override {
    platform_.desktop.Mouse(window, control, button, at);
  }
  void RequestClose(WindowId window) override { platform_.desktop.RequestClose(window); }
  void Pump(int ms) override {
    platform_.timers.Advance(
        ms, [this](WindowId w, const std::string& name) { platform_.desktop.TimerTick(w, name); });
  }

 private:
  headless::Machine machine_;
  headless::Platform platform_;
};

TEST(Conformance, TheHeadlessShellDeliversEveryEventAndKeepsEveryProperty) {
  HeadlessHarness harness;
  std::vector<std::string> failures = RunConformance(harness);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace oriwen::conformance
