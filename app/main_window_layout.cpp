#include "app/main_window_layout.h"

#include <algorithm>
#include <array>

namespace oriwen {
namespace {

using K = ControlKind;
using namespace main_window;

// Each control as laid out, its balloon tip (none when empty), and whether
// it takes the window's colour under glass. Controls at negative
// coordinates are off-screen helper surfaces.
struct MainControl {
  ControlSpec laidOut;
  std::string_view tip = {};
  bool glass = false;
};
constexpr bool kGlass = true;

constexpr auto kRows = std::to_array<MainControl>({
    {{选择框_可后台, K::ToggleButton, 16, 16, 64, 32, "可后台"},
     "监听键盘，即使窗口不在顶层也可以弹奏",
     kGlass},
    {{选择框_基本设置, K::ToggleButton, 80, 16, 64, 32, "基本设置"},
     "基本设置，包括：是否升调、音阶设置、乐器选择",
     kGlass},
    {{选择框_键位设置, K::ToggleButton, 144, 16, 64, 32, "键位设置"},
     "如果您所使用的键盘与预定设置不匹配，请进行键位设置",
     kGlass},
    {{选择框_隐藏窗口, K::ToggleButton, 208, 16, 64, 32, "隐藏窗口"},
     "单击隐藏窗口，如需重新显示请单击系统托盘区的图标",
     kGlass},
    {{选择框_虚拟琴键, K::ToggleButton, 272, 16, 64, 32, "虚拟琴键"},
     "打开/关闭琴键，用于鼠标弹奏",
     kGlass},
    {{选择框_关于, K::ToggleButton, 336, 16, 64, 32, "关于"}, "关于软件及作者的信息", kGlass},
    {{选择框_琴键加长, K::ToggleButton, 456, 72, 24, 32, "→"}, "加长键盘", kGlass},
    {{选择框_琴键缩短, K::ToggleButton, 456, 104, 24, 32, "←"}, "缩短键盘", kGlass},
    {{画板_用户区, K::Canvas, 24, 72, 432, 72, ""}},
    {{画板_全键, K::Canvas, -2000, -2000, 1704, 72, ""}},
    {{画板_样板, K::Canvas, -2000, -2000, 168, 72, ""}},
    {{画板_备份, K::Canvas, -2000, -2000, 1704, 72, ""}},
    {{画板_染色用, K::Canvas, -999, -999, 24, 72, ""}},
    {{时钟_琴键拖动, K::Timer, 0, 0, 0, 0, ""}},
    {{时钟_琴键滑行, K::Timer, 0, 0, 0, 0, ""}},
    {{时钟_琴键展开, K::Timer, 0, 0, 0, 0, ""}},
    {{时钟_琴键收起, K::Timer, 0, 0, 0, 0, ""}},
    {{时钟_琴键变长变短, K::Timer, 0, 0, 0, 0, ""}},
    {{标签1, K::Label, -99, -99, 32, 16, "", kControlHidden | kControlDisabled}},
    {{托盘图标1, K::TrayIcon, 0, 0, 0, 0, "Oriwen电子琴 2.4"}},
    {{MIDI演奏1, K::MidiComponent, 0, 0, 0, 0, ""}},
    {{时钟_录音, K::Timer, 0, 0, 0, 0, ""}},
});

template <typename T, std::size_t N, typename Keep, typename Take>
constexpr auto Column(Keep keep, Take take) {
  std::array<T, N> column{};
  std::size_t n = 0;
  for (const MainControl& row : kRows) {
    if (keep(row)) column[n++] = take(row);
  }
  return column;
}

constexpr bool HasTip(const MainControl& row) { return !row.tip.empty(); }
constexpr bool TakesGlass(const MainControl& row) { return row.glass; }
constexpr bool IsToggle(const MainControl& row) { return row.laidOut.kind == K::ToggleButton; }
constexpr ControlSpec LaidOut(const MainControl& row) { return row.laidOut; }
constexpr std::string_view Name(const MainControl& row) { return row.laidOut.name; }

constexpr auto kControls = Column<ControlSpec, kRows.size()>([](auto&) { return true; }, LaidOut);
constexpr auto kTips =
    Column<ControlTip, std::ranges::count_if(kRows, HasTip)>(HasTip, [](const MainControl& row) {
      return ControlTip{row.laidOut.name, row.tip};
    });
constexpr auto kGlassControls =
    Column<std::string_view, std::ranges::count_if(kRows, TakesGlass)>(TakesGlass, Name);
constexpr auto kToggleButtons =
    Column<std::string_view, std::ranges::count_if(kRows, IsToggle)>(IsToggle, Name);

const WindowLayout kLayout = {"MainWindow", kMainWindowTitle, 510, 198, kControls, kWindowMain};

constexpr std::array<std::string_view, 5> kCommandButtons = {
    选择框_可后台, 选择框_基本设置, 选择框_键位设置, 选择框_隐藏窗口, 选择框_关于};

}  // namespace

const WindowLayout& MainWindowLayout() { return kLayout; }

const ControlSpec* FindControl(const WindowLayout& layout, std::string_view name) {
  for (const ControlSpec& control : layout.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

std::span<const std::string_view> MainWindowToggleButtons() { return kToggleButtons; }

std::span<const std::string_view> MainWindowCommandButtons() { return kCommandButtons; }

std::span<const ControlTip> MainWindowToolTips() { return kTips; }

std::span<const std::string_view> MainWindowGlassControls() { return kGlassControls; }

}  // namespace oriwen
