#pragma once
// One suite for every shell: it creates a window from a layout with each
// kind of control, sets and reads back every property through the ports,
// then makes the window system deliver each kind of event and checks that
// it reached the core's handler. Each platform supplies a ShellHarness that
// produces real events of its window system; the suite itself uses no test
// framework, so that it also runs inside the Windows program's test build.
#include <string>
#include <string_view>
#include <vector>

#include "app/events.h"
#include "platform/ports.h"

namespace oriwen::conformance {

// How a platform's test makes its window system produce an event, as a
// user would (a button clicked, an item chosen, a scroll bar moved, a mouse
// button on a control, the close button), and lets it be delivered.
class ShellHarness {
 public:
  virtual ~ShellHarness() = default;
  virtual Ports ports() = 0;
  // The program the shell delivers its events to (the one pointer).
  virtual void Attach(Program& program) = 0;
  virtual void Click(WindowId window, std::string_view control) = 0;
  virtual void ChooseItem(WindowId window, std::string_view control, int index) = 0;
  virtual void MoveScrollBar(WindowId window, std::string_view control, int position) = 0;
  virtual void Mouse(WindowId window, std::string_view control, ControlEventKind button,
                     Point at) = 0;
  virtual void RequestClose(WindowId window) = 0;
  // Lets the window system deliver what is pending, for up to `ms`
  // milliseconds (timers included).
  virtual void Pump(int ms) = 0;
};

// What went wrong, one line each; empty when the shell conforms.
std::vector<std::string> RunConformance(ShellHarness& harness);

}  // namespace oriwen::conformance
