#include "tests/conformance/conformance.h"

#include <array>
#include <sstream>

#include "app/program.h"
#include "app/window_table.h"

namespace oriwen::conformance {
namespace {

using K = ControlKind;
using E = ControlEventKind;

constexpr std::array<ControlSpec, 11> kControls = {{
    {"选择框_开关", K::ToggleButton, 10, 10, 64, 32, "开关"},
    {"选择框_勾选", K::CheckBox, 80, 10, 16, 16, ""},
    {"单选框_一", K::RadioButton, 100, 10, 16, 16, ""},
    {"标签_点击", K::Label, 120, 10, 60, 16, "点我", kControlClickable},
    {"编辑框_文字", K::Edit, 10, 50, 100, 20, "abc"},
    {"组合框_乐器", K::ComboBox, 120, 50, 120, 200, ""},
    {"滚动条_位置", K::HScrollBar, 10, 80, 200, 17, ""},
    {"按钮_确定", K::PushButton, 220, 80, 60, 24, "确定"},
    {"画板_图", K::Canvas, 10, 110, 100, 40, ""},
    {"时钟_滴答", K::Timer, 0, 0, 0, 0, ""},
    {"托盘图标_图标", K::TrayIcon, 0, 0, 0, 0, "提示"},
}};

const WindowLayout kLayout{"ConformanceWindow", "一致性", 320, 200, kControls};

// What reached the core's handlers, in order.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

std::string At(const ControlEvent& e) {
  return std::to_string(e.at.x) + "," + std::to_string(e.at.y);
}

template <const char* Name>
void Record(Program&, WindowId, const ControlEvent& e) {
  Log(std::string(Name) + " kind=" + std::to_string(static_cast<int>(e.kind)) +
      " value=" + std::to_string(e.value) + " at=" + At(e));
}

constexpr char kToggle[] = "toggle", kCheck[] = "check", kRadio[] = "radio", kLabel[] = "label",
               kCombo[] = "combo", kScroll[] = "scroll", kPush[] = "push", kCanvas[] = "canvas";

void Ticked(Program&, WindowId) { Log("tick"); }
void Closed(Program&, WindowId) { Log("close-requested"); }
void Shown(Program&, WindowId) { Log("shown"); }
void Hidden(Program&, WindowId) { Log("hidden"); }
void Sized(Program& p, WindowId w) {
  Size s = p.ports.windows.ClientSize(w);
  Log("size-changed " + std::to_string(s.width) + "x" + std::to_string(s.height));
}

constexpr std::array kRows = {
    ControlRow{"选择框_开关", E::Clicked, Record<kToggle>},
    ControlRow{"选择框_勾选", E::Clicked, Record<kCheck>},
    ControlRow{"单选框_一", E::Clicked, Record<kRadio>},
    ControlRow{"标签_点击", E::Clicked, Record<kLabel>},
    ControlRow{"组合框_乐器", E::SelectionChanged, Record<kCombo>},
    ControlRow{"滚动条_位置", E::ScrollChanged, Record<kScroll>},
    ControlRow{"按钮_确定", E::Clicked, Record<kPush>},
    ControlRow{"画板_图", E::LeftDown, Record<kCanvas>},
    ControlRow{"画板_图", E::LeftUp, Record<kCanvas>},
    ControlRow{"画板_图", E::RightDown, Record<kCanvas>},
    ControlRow{"画板_图", E::RightUp, Record<kCanvas>},
};
constexpr std::array kTimers = {TimerRow{"时钟_滴答", Ticked}};
const WindowTable kTable{
    kLayout,
    kRows,
    kTimers,
    {.closeRequested = Closed, .shown = Shown, .hidden = Hidden, .sizeChanged = Sized}};

class Checker {
 public:
  explicit Checker(std::vector<std::string>& failures) : failures_(failures) {}
  template <typename A, typename B>
  void Equal(const A& got, const B& want, const std::string& what) {
    if (!(got == want)) {
      std::ostringstream s;
      s << what << ": got " << Show(got) << ", want " << Show(want);
      failures_.push_back(s.str());
    }
  }
  void True(bool ok, const std::string& what) {
    if (!ok) failures_.push_back(what);
  }

 private:
  template <typename T>
  static std::string Show(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(v);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return "'" + std::string(std::string_view(v)) + "'";
    } else if constexpr (std::is_same_v<T, Rect>) {
      return std::to_string(v.left) + "," + std::to_string(v.top) + "," +
             std::to_string(v.Width()) + "x" + std::to_string(v.Height());
    } else if constexpr (std::is_same_v<T, ScrollRange>) {
      return std::to_string(v.minimum) + ".." + std::to_string(v.maximum);
    } else if constexpr (std::is_same_v<T, Size>) {
      return std::to_string(v.width) + "x" + std::to_string(v.height);
    } else {
      return "?";
    }
  }
  std::vector<std::string>& failures_;
};

bool Logged(const std::vector<std::string>& log, std::string_view prefix) {
  for (const std::string& line : log) {
    if (line.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> RunConformance(ShellHarness& harness) {
  std::vector<std::string> failures;
  std::vector<std::string> log;
  g_log = &log;
  Checker check(failures);
  Program program(harness.ports());
  harness.Attach(program);
  WindowPort& w = program.ports.windows;

  WindowId id = OpenWindow(program, kTable, kNoWindow, false);
  check.True(id != kNoWindow && w.Exists(id), "the window is created from its layout");
  w.Show(id);
  harness.Pump(50);
  check.True(w.Visible(id), "a shown window is visible");

  // Properties set and read back.
  for (std::string_view c : {"选择框_开关", "选择框_勾选", "单选框_一"}) {
    w.SetChecked(id, c, true);
    check.Equal(w.Checked(id, c), true, std::string(c) + " checked");
    w.SetChecked(id, c, false);
    check.Equal(w.Checked(id, c), false, std::string(c) + " unchecked");
  }
  check.Equal(w.Text(id, "按钮_确定"), "确定", "the laid-out text");
  for (std::string_view c : {"标签_点击", "编辑框_文字", "选择框_开关"}) {
    w.SetText(id, c, "文字 text");
    check.Equal(w.Text(id, c), "文字 text", std::string(c) + " text");
  }
  w.SetTag(id, "时钟_滴答", "12.5");
  check.Equal(w.Tag(id, "时钟_滴答"), "12.5", "a timer's tag");
  w.SetControlVisible(id, "按钮_确定", false);
  check.Equal(w.ControlVisible(id, "按钮_确定"), false, "a hidden control");
  w.SetControlVisible(id, "按钮_确定", true);
  check.Equal(w.ControlVisible(id, "按钮_确定"), true, "a shown control");
  w.SetEnabled(id, "编辑框_文字", false);
  check.Equal(w.Enabled(id, "编辑框_文字"), false, "a disabled control");
  w.SetEnabled(id, "编辑框_文字", true);
  check.Equal(w.Enabled(id, "编辑框_文字"), true, "an enabled control");
  check.Equal(w.Place(id, "画板_图"), Rect{10, 110, 110, 150}, "the laid-out place");
  w.SetPlace(id, "按钮_确定", {200, 120, 280, 150});
  check.Equal(w.Place(id, "按钮_确定"), Rect{200, 120, 280, 150}, "a control moved");
  std::vector<std::string> items = {"钢琴", "Guitar", "小提琴"};
  w.SetItems(id, "组合框_乐器", items);
  check.True(w.Items(id, "组合框_乐器") == items, "combo box items");
  w.SetSelection(id, "组合框_乐器", 2);
  check.Equal(w.Selection(id, "组合框_乐器"), 2, "combo box selection");
  w.SetScrollRange(id, "滚动条_位置", {1, 40});
  check.Equal(w.GetScrollRange(id, "滚动条_位置"), ScrollRange{1, 40}, "scroll range");
  w.SetScrollPosition(id, "滚动条_位置", 7);
  check.Equal(w.ScrollPosition(id, "滚动条_位置"), 7, "scroll position");
  w.SetBackground(id, Rgb(227, 237, 246));
  check.Equal(w.Background(id), Rgb(227, 237, 246), "window background");
  PixelSurface picture(200, 40, PixelRgb(0, 192, 192));
  w.ShowCanvas(id, "画板_图", picture, {50, 0});
  w.AddToolTip(id, "按钮_确定", "提示文字");
  w.SetTrayIconShown(id, true);
  check.Equal(w.TrayIconShown(id), true, "tray icon shown");
  w.SetTrayIconShown(id, false);
  check.Equal(w.TrayIconShown(id), false, "tray icon removed");
  program.ports.timers.SetTimerPeriod(id, "时钟_滴答", 10);
  check.Equal(program.ports.timers.TimerPeriod(id, "时钟_滴答"), 10, "timer period");

  // What the program sets is no user's doing: no control event reports it.
  for (const char* kind : {"toggle", "check", "radio", "combo", "scroll", "canvas"}) {
    check.True(!Logged(log, kind), std::string("the program's own change reported as ") + kind);
  }

  // A size set by the program has taken effect, and been reported, on return.
  log.clear();
  Rect outer = w.OuterRect(id);
  Size client = w.ClientSize(id);
  outer.right += 40;
  w.SetOuterRect(id, outer);
  check.Equal(w.ClientSize(id), Size{client.width + 40, client.height}, "client after resize");
  check.True(Logged(log, "size-changed " + std::to_string(client.width + 40)),
             "a size change reaches the core before SetOuterRect returns");

  // Events the window system delivers.
  log.clear();
  harness.Pump(100);
  check.True(Logged(log, "tick"), "a running timer ticks");
  program.ports.timers.SetTimerPeriod(id, "时钟_滴答", 0);
  harness.Pump(20);
  log.clear();
  harness.Pump(50);
  check.True(!Logged(log, "tick"), "a stopped timer is silent");

  log.clear();
  harness.Click(id, "选择框_开关");
  harness.Pump(20);
  check.True(Logged(log, "toggle kind=0"), "a toggle button's click");
  check.Equal(w.Checked(id, "选择框_开关"), true, "a clicked toggle button is pressed");
  harness.Click(id, "选择框_勾选");
  harness.Pump(20);
  check.True(Logged(log, "check kind=0"), "a check box's click");
  harness.Click(id, "单选框_一");
  harness.Pump(20);
  check.True(Logged(log, "radio kind=0"), "a radio button's click");
  harness.Click(id, "标签_点击");
  harness.Pump(20);
  check.True(Logged(log, "label kind=0"), "a clickable label's click");
  // A clickable label is clicked by the left button's press, as a notifying
  // static control is on Windows; its release clicks nothing more.
  log.clear();
  harness.Mouse(id, "标签_点击", E::LeftDown, {5, 5});
  harness.Pump(20);
  check.True(Logged(log, "label kind=0"), "a left press on a clickable label clicks it");
  log.clear();
  harness.Mouse(id, "标签_点击", E::LeftUp, {5, 5});
  harness.Pump(20);
  check.True(!Logged(log, "label kind=0"), "the release of a clickable label clicks it again");
  harness.Click(id, "按钮_确定");
  harness.Pump(20);
  check.True(Logged(log, "push kind=0"), "a push button's click");
  harness.ChooseItem(id, "组合框_乐器", 1);
  harness.Pump(20);
  check.True(Logged(log, "combo kind=1 value=1"), "a combo box choice");
  check.Equal(w.Selection(id, "组合框_乐器"), 1, "the chosen item");
  harness.MoveScrollBar(id, "滚动条_位置", 12);
  harness.Pump(20);
  check.True(Logged(log, "scroll kind=2 value=12"), "a scroll bar moved");
  check.Equal(w.ScrollPosition(id, "滚动条_位置"), 12, "the scroll bar's new position");
  harness.Mouse(id, "画板_图", E::LeftDown, {5, 6});
  harness.Mouse(id, "画板_图", E::LeftUp, {5, 6});
  harness.Mouse(id, "画板_图", E::RightDown, {30, 20});
  harness.Mouse(id, "画板_图", E::RightUp, {31, 21});
  harness.Pump(20);
  check.True(Logged(log, "canvas kind=3 value=0 at=5,6"), "a left press on a canvas");
  check.True(Logged(log, "canvas kind=4 value=0 at=5,6"), "a left release on a canvas");
  check.True(Logged(log, "canvas kind=5 value=0 at=30,20"), "a right press on a canvas");
  check.True(Logged(log, "canvas kind=6 value=0 at=31,21"), "a right release on a canvas");

  // Keyboard focus on a control of the window in front reads back, moved
  // from control to control.
  w.BringToFront(id);
  harness.Pump(50);
  check.Equal(w.ForegroundWindow(), id, "the window brought to the front");
  for (std::string_view c : {"编辑框_文字", "按钮_确定", "编辑框_文字"}) {
    w.SetFocus(id, c);
    harness.Pump(20);
    check.Equal(w.FocusedControl(id), c, "the focused control");
  }

  // A drag asked for with no button held returns at once, moves nothing,
  // and leaves the window hearing its events.
  log.clear();
  Rect before = w.OuterRect(id);
  w.BeginWindowDrag(id);
  harness.Pump(100);
  check.Equal(w.OuterRect(id), before, "a window drag without the button held");
  harness.Click(id, "按钮_确定");
  harness.Pump(20);
  check.True(Logged(log, "push kind=0"), "a click after a window drag");

  w.Minimize(id);
  harness.Pump(50);
  check.Equal(w.Minimized(id), true, "a minimised window");
  w.Show(id);
  harness.Pump(50);
  check.Equal(w.Minimized(id), false, "a minimised window shown again");
  check.Equal(w.Visible(id), true, "a minimised window shown again is visible");

  log.clear();
  w.Hide(id);
  harness.Pump(20);
  check.Equal(w.Visible(id), false, "a hidden window");
  check.True(Logged(log, "hidden"), "hiding reaches the core");
  w.Show(id);
  harness.Pump(20);
  check.True(Logged(log, "shown"), "showing reaches the core");

  log.clear();
  harness.RequestClose(id);
  harness.Pump(20);
  check.True(Logged(log, "close-requested"), "the close button asks the core");
  check.True(w.Exists(id), "the window stays until the core destroys it");
  CloseWindow(program, id);
  harness.Pump(20);
  check.True(!w.Exists(id), "the core destroys the window");
  g_log = nullptr;
  return failures;
}

}  // namespace oriwen::conformance
