#include "settings_window/settings_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/glass.h"
#include "app/program.h"
#include "input/key_name_table.h"
#include "note_engine/instrument_catalogue.h"
#include "note_engine/note_engine.h"
#include "settings/number_text.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "settings_window/settings_window_layout.h"
#include "shared/client_size.h"

namespace oriwen {
namespace {

using namespace settings_window;
using E = ControlEventKind;

constexpr int kLaidOutLeft = 50;
constexpr int kLaidOutTop = 50;
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 352;
constexpr std::string_view kAeroSection = "其他";
constexpr std::string_view kAeroKey = "Aero扩展";

// --- what each control edits ---

using Field = std::int32_t& (*)(Settings&);

template <std::size_t R>
constexpr Field kRowEnabled = [](Settings& s) -> std::int32_t& { return s.rowEnabled[R]; };
template <std::size_t R>
constexpr Field kRowMayRaise = [](Settings& s) -> std::int32_t& { return s.rowMayRaise[R]; };
template <std::size_t R>
constexpr Field kRowRest = [](Settings& s) -> std::int32_t& { return s.rowRestOnRelease[R]; };
template <std::size_t R>
constexpr Field kRowInstrument = [](Settings& s) -> std::int32_t& { return s.rowInstrument[R]; };

// A check box and the field it edits, both ways: its state is loaded from
// the field when the window opens and stored into it at each click. A
// clickable label beside a small box (or none) turns the box over.
struct CheckBinding {
  std::string_view control;
  Field field;
  std::string_view label = {};
};

constexpr std::array kChecks = {
    CheckBinding{选择框_启用1, kRowEnabled<0>},
    CheckBinding{选择框_启用2, kRowEnabled<1>},
    CheckBinding{选择框_启用3, kRowEnabled<2>},
    CheckBinding{选择框_启用4, kRowEnabled<3>},
    CheckBinding{选择框_启用5, kRowEnabled<4>},
    CheckBinding{选择框_可升调1, kRowMayRaise<0>},
    CheckBinding{选择框_可升调2, kRowMayRaise<1>},
    CheckBinding{选择框_可升调3, kRowMayRaise<2>},
    CheckBinding{选择框_可升调4, kRowMayRaise<3>},
    CheckBinding{选择框_可升调5, kRowMayRaise<4>},
    CheckBinding{选择框_起键休止1, kRowRest<0>},
    CheckBinding{选择框_起键休止2, kRowRest<1>},
    CheckBinding{选择框_起键休止3, kRowRest<2>},
    CheckBinding{选择框_起键休止4, kRowRest<3>},
    CheckBinding{选择框_起键休止5, kRowRest<4>},
    CheckBinding{选择框_起键休止0,
                 [](Settings& s) -> std::int32_t& { return s.mouseRestOnRelease; }},
    CheckBinding{选择框_平滑切换, [](Settings& s) -> std::int32_t& { return s.smoothSwitch; }},
    CheckBinding{选择框_沿轨迹滑行, [](Settings& s) -> std::int32_t& { return s.glideEnabled; }},
    CheckBinding{选择框_锁定键盘灯, [](Settings& s) -> std::int32_t& { return s.lockKeyLights; },
                 标签_锁定键盘灯},
    CheckBinding{选择框_屏蔽空格键, [](Settings& s) -> std::int32_t& { return s.blockSpace; },
                 标签_屏蔽空格键},
};

constexpr int kNoChannel = -2;

// A list and the field its selection is, both ways, like CheckBinding.
struct ListBinding {
  std::string_view control;
  Field field;
  int instruments;  // the channels whose instrument follows (ApplyInstruments), or none
};

constexpr std::array kLists = {
    ListBinding{组合框_乐器号1, kRowInstrument<0>, 1},
    ListBinding{组合框_乐器号2, kRowInstrument<1>, 2},
    ListBinding{组合框_乐器号3, kRowInstrument<2>, 3},
    ListBinding{组合框_乐器号4, kRowInstrument<3>, 4},
    ListBinding{组合框_乐器号5, kRowInstrument<4>, 5},
    ListBinding{组合框_乐器号0, [](Settings& s) -> std::int32_t& { return s.mouseInstrument; }, 0},
    ListBinding{组合框_灵敏度, [](Settings& s) -> std::int32_t& { return s.glideSensitivity; },
                kNoChannel},
    ListBinding{组合框_滑行阻力, [](Settings& s) -> std::int32_t& { return s.glideFriction; },
                kNoChannel},
    ListBinding{组合框_主音, [](Settings& s) -> std::int32_t& { return s.tonic; }, kNoChannel},
};

// The items the three small lists are laid out with.
constexpr std::array<std::string_view, 3> kSensitivityItems = {"低", "中", "高"};
constexpr std::array<std::string_view, 3> kFrictionItems = {"小", "中", "大"};
constexpr std::array<std::string_view, 8> kTonicItems = {"0", "1", "2", "3", "4", "5", "6", "7"};

struct ToolTip {
  std::string_view control;
  std::string_view text;
};

constexpr std::string_view kTipEnabled = "启用/关闭这排按键";
constexpr std::string_view kTipRaise = "设定这排按键能否用按住Shift/空格键来升调";
constexpr std::string_view kTipPosition = "拖动滑块来调整这排按键的音阶";
constexpr std::string_view kTipRest = "松开按键作为休止符，即当松开按键时立刻停奏";
constexpr std::string_view kTipInstrument = "在下拉列表里选择想要的乐器，有参考中文翻译";
constexpr std::string_view kTipLights =
    "当按下三个Lock按键（NumLock CapsLock ScrollLock）时，键盘上的灯会相应地亮起或熄灭，"
    "选择此选项后，在后台模式开启时可以锁定键盘灯不变";
constexpr std::string_view kTipAero =
    "在WinVista或Win7操作系统下开启Aero玻璃效果时，开启此功能，即可以让整个窗口都有半透明效果";
constexpr std::string_view kTipSpace = "为了避免按住空格键升调时的麻烦，可以选择屏蔽空格键";

// In the order they are attached.
constexpr std::array kToolTips = {
    ToolTip{选择框_启用1, kTipEnabled},
    ToolTip{选择框_启用2, kTipEnabled},
    ToolTip{选择框_启用3, kTipEnabled},
    ToolTip{选择框_启用4, kTipEnabled},
    ToolTip{选择框_启用5, kTipEnabled},
    ToolTip{选择框_可升调1, kTipRaise},
    ToolTip{选择框_可升调2, kTipRaise},
    ToolTip{选择框_可升调3, kTipRaise},
    ToolTip{选择框_可升调4, kTipRaise},
    ToolTip{选择框_可升调5, kTipRaise},
    ToolTip{滚动条_音符位置1, kTipPosition},
    ToolTip{滚动条_音符位置2, kTipPosition},
    ToolTip{滚动条_音符位置3, kTipPosition},
    ToolTip{滚动条_音符位置4, kTipPosition},
    ToolTip{滚动条_音符位置5, kTipPosition},
    ToolTip{选择框_起键休止1, kTipRest},
    ToolTip{选择框_起键休止2, kTipRest},
    ToolTip{选择框_起键休止3, kTipRest},
    ToolTip{选择框_起键休止4, kTipRest},
    ToolTip{选择框_起键休止5, kTipRest},
    ToolTip{选择框_起键休止0, kTipRest},
    ToolTip{组合框_乐器号1, kTipInstrument},
    ToolTip{组合框_乐器号2, kTipInstrument},
    ToolTip{组合框_乐器号3, kTipInstrument},
    ToolTip{组合框_乐器号4, kTipInstrument},
    ToolTip{组合框_乐器号5, kTipInstrument},
    ToolTip{组合框_乐器号0, kTipInstrument},
    ToolTip{选择框_锁定键盘灯, kTipLights},
    ToolTip{标签_锁定键盘灯, kTipLights},
    ToolTip{选择框_Aero, kTipAero},
    ToolTip{标签_Aero, kTipAero},
    ToolTip{选择框_屏蔽空格键, kTipSpace},
    ToolTip{标签_屏蔽空格键, kTipSpace},
    ToolTip{选择框_平滑切换, "在打开虚拟琴键时显示动画效果"},
    ToolTip{选择框_沿轨迹滑行, "拖动琴键后的仿真减速效果"},
    ToolTip{组合框_灵敏度, "触发滑行的临界速度"},
    ToolTip{组合框_滑行阻力, "滑行时的摩擦力"},
};

int RowKeyCount(const Program& p, std::size_t r) { return static_cast<int>(p.rows.keys[r].size()); }

template <std::size_t N>
void SetItems(Program& p, WindowId window, std::string_view control,
              const std::array<std::string_view, N>& items) {
  std::vector<std::string> texts(items.begin(), items.end());
  p.ports.windows.SetItems(window, control, texts);
}

// The preview of row r (0-based): its key labels, and under them the names
// of the notes they play from the scroll bar's position, which the row then
// plays from.
void UpdatePreview(Program& p, WindowId window, std::size_t r) {
  WindowPort& w = p.ports.windows;
  const SettingsRowControls& row = SettingsRows()[r];
  int position = w.ScrollPosition(window, row.position);
  int keys = RowKeyCount(p, r);
  std::string text = p.keyNames.rowLabelLines[r] + "\r\n";
  for (int i = 0; i < keys; ++i) {
    int index = position + i;
    // The range keeps every key within the table; a position the window
    // system let past it names nothing rather than read beyond it.
    if (index < 1 || index > kNoteTableSize) break;
    text += p.settingsWindow.noteNames[static_cast<std::size_t>(index)];
    text += ' ';
  }
  w.SetText(window, row.preview, text);
  p.settings.rowPosition[r] = w.ScrollPosition(window, row.position);
}

// --- handlers ---

template <std::size_t I>
void StoreCheck(Program& p, WindowId window, const ControlEvent& /*event*/) {
  kChecks[I].field(p.settings) = p.ports.windows.Checked(window, kChecks[I].control) ? 1 : 0;
}

template <std::size_t I>
void StoreSelection(Program& p, WindowId window, const ControlEvent& /*event*/) {
  const ListBinding& list = kLists[I];
  list.field(p.settings) = p.ports.windows.Selection(window, list.control);
  if (list.instruments != kNoChannel) ApplyInstruments(p.noteEngine, list.instruments);
}

template <std::size_t R>
void OnPositionChanged(Program& p, WindowId window, const ControlEvent& /*event*/) {
  UpdatePreview(p, window, R);
}

// A clickable label beside its small box: the box turns over and its click
// runs as if the box itself had been clicked.
template <std::size_t I>
void ToggleCheck(Program& p, WindowId window, const ControlEvent& event) {
  WindowPort& w = p.ports.windows;
  w.SetChecked(window, kChecks[I].control, !w.Checked(window, kChecks[I].control));
  StoreCheck<I>(p, window, event);
}

void ToggleAero(Program& p, WindowId window, const ControlEvent& /*event*/) {
  WindowPort& w = p.ports.windows;
  w.SetChecked(window, 选择框_Aero, !w.Checked(window, 选择框_Aero));
}

template <std::size_t... I>
auto CheckRows(std::index_sequence<I...>) {
  return std::array{ControlRow{kChecks[I].control, E::Clicked, StoreCheck<I>}...};
}
template <std::size_t... I>
auto ListRows(std::index_sequence<I...>) {
  return std::array{ControlRow{kLists[I].control, E::SelectionChanged, StoreSelection<I>}...};
}
template <std::size_t... I>
auto LabelRows(std::index_sequence<I...>) {
  std::array<ControlRow, ((kChecks[I].label.empty() ? 0 : 1) + ...)> rows{};
  std::size_t n = 0;
  ((kChecks[I].label.empty() ? void()
                             : void(rows[n++] = {kChecks[I].label, E::Clicked, ToggleCheck<I>})),
   ...);
  return rows;
}
template <std::size_t... R>
auto ScrollRows(std::index_sequence<R...>) {
  return std::array{
      ControlRow{SettingsRows()[R].position, E::ScrollChanged, OnPositionChanged<R>}...};
}

template <std::size_t... N>
auto Join(const std::array<ControlRow, N>&... parts) {
  std::array<ControlRow, (N + ...)> all{};
  std::size_t n = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(n)),
    n += parts.size()),
   ...);
  return all;
}

void OnCloseRequested(Program& p, WindowId /*window*/) { CloseSettingsWindow(p); }

void ClosingSequence(Program& p, WindowId window) {
  bool aero = p.ports.windows.Checked(window, 选择框_Aero);
  WriteSetting(p.settingsFile, kAeroSection, kAeroKey, aero ? "1" : "0");
  AllNotesOff(p.midi);
}

// Destroyed by the window system (with its owner, at the end of the
// session): the same closing sequence, then the program forgets it.
void OnDestroyed(Program& p, WindowId window) {
  if (window != p.settingsWindow.window) return;
  ClosingSequence(p, window);
  p.settingsWindow.window = kNoWindow;
}

void BuildNoteNames(Program& p) {
  auto& names = p.settingsWindow.noteNames;
  if (!names[1].empty()) return;
  for (int k = 1; k <= kNoteTableSize; ++k) names[static_cast<std::size_t>(k)] = NoteName(k);
}

// Every control from the settings, through the same rows the handlers
// store by.
void LoadControls(Program& p, WindowId window) {
  WindowPort& w = p.ports.windows;
  auto rows = SettingsRows();
  for (std::size_t r = 0; r < 5; ++r) {
    w.SetScrollRange(window, rows[r].position, {1, 72 - RowKeyCount(p, r)});
  }
  for (const CheckBinding& check : kChecks) {
    w.SetChecked(window, check.control, check.field(p.settings) != 0);
  }
  std::string aero = ReadSetting(p.settingsFile, kAeroSection, kAeroKey, "1");
  w.SetChecked(window, 选择框_Aero, TextToBoolean(aero) == 1);
  for (std::size_t r = 0; r < 5; ++r) {
    w.SetScrollPosition(window, rows[r].position, p.settings.rowPosition[r]);
    UpdatePreview(p, window, r);
  }
  for (const ListBinding& list : kLists) {
    w.SetSelection(window, list.control, list.field(p.settings));
  }
}

// The creation sequence; false when the program ended on the way.
bool CreateSettingsWindow(Program& p, WindowId window) {
  WindowPort& w = p.ports.windows;
  // As laid out: its place and the items of the three small lists.
  Rect outer = w.OuterRect(window);
  w.SetOuterRect(window, {kLaidOutLeft, kLaidOutTop, kLaidOutLeft + outer.Width(),
                          kLaidOutTop + outer.Height()});
  SetItems(p, window, 组合框_灵敏度, kSensitivityItems);
  SetItems(p, window, 组合框_滑行阻力, kFrictionItems);
  SetItems(p, window, 组合框_主音, kTonicItems);
  // 1.-2. The previews' monospaced font is part of their layout.
  BuildNoteNames(p);
  // 3.
  SetClientHeight(p.ports.windows, window, kClientHeight);
  SetClientWidth(p.ports.windows, window, kClientWidth);
  // A small or scaled screen may not hold it at its laid-out place.
  KeepInWorkArea(p.ports.windows, window);
  // 4.
  if (p.settings.aeroGlass != 0) {
    ApplyGlass(p, window, /*keepExtendedStyles=*/true, SettingsWindowGlassControls());
  }
  // 5.
  if (p.isWindows6OrLater) {
    w.SetControlVisible(window, 选择框_Aero, true);
    w.SetControlVisible(window, 标签_Aero, true);
  }
  // 6.
  if (!EnsureKeyNameTable(p.keyNames, p.ports.messages, p.ports.process, p.mainWindow))
    return false;
  RefreshRowLabelLines(p.keyNames, p.rows.keys);
  // 7.
  for (const ToolTip& tip : kToolTips) w.AddToolTip(window, tip.control, tip.text);
  // 8.
  EnsureInstrumentCatalogue(p.instruments, p.ports.store, p.ports.process);
  FillInstrumentLists(p.instruments, p.ports.windows, window, InstrumentLists());
  // 9.
  LoadControls(p, window);
  return true;
}

const auto kControls = Join(CheckRows(std::make_index_sequence<kChecks.size()>()),
                            ListRows(std::make_index_sequence<kLists.size()>()),
                            ScrollRows(std::make_index_sequence<5>()),
                            LabelRows(std::make_index_sequence<kChecks.size()>()),
                            std::array{ControlRow{标签_Aero, E::Clicked, ToggleAero}});

const WindowTable kTable{SettingsWindowLayout(),
                         kControls,
                         {},
                         {.closeRequested = OnCloseRequested,
                          .destroyed = OnDestroyed,
                          .backgroundLeftDown = DragByBackground}};

}  // namespace

std::string NoteName(int index) {
  static constexpr std::array<std::string_view, 7> kSolfa = {"Do", "Re", "Mi", "Fa",
                                                             "So", "La", "Xi"};
  std::string name(kSolfa[static_cast<std::size_t>((index - 1) % 7)]);
  return name + "+" + std::to_string((index - 1) / 7);
}

void OpenSettingsWindow(Program& p) {
  WindowPort& w = p.ports.windows;
  if (p.settingsWindow.window != kNoWindow && w.Exists(p.settingsWindow.window)) {
    w.BringToFront(p.settingsWindow.window);
    return;
  }
  WindowId window = OpenWindow(p, SettingsWindowTable(), p.mainWindow, /*modal=*/false);
  if (window == kNoWindow) return;
  p.settingsWindow.window = window;
  if (!CreateSettingsWindow(p, window)) return;
  w.Show(window);
}

void CloseSettingsWindow(Program& p) {
  WindowId window = p.settingsWindow.window;
  if (window == kNoWindow) return;
  p.settingsWindow.window = kNoWindow;
  if (p.ports.windows.Exists(window)) ClosingSequence(p, window);
  CloseWindow(p, window);
}

const WindowTable& SettingsWindowTable() { return kTable; }

}  // namespace oriwen
