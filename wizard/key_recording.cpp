#include "wizard/key_recording.h"

#include <array>
#include <bitset>
#include <cmath>
#include <numbers>

#include "app/program.h"
#include "input/key_name_table.h"
#include "wizard/layout_wizard.h"
#include "wizard/wizard_layout.h"

namespace oriwen {
namespace {

using namespace wizard_window;

constexpr Colour kSelectedRowColour = Rgb(255, 255, 128);
constexpr std::array<std::string_view, 5> kRowBoxPrefixes = {
    "单击此处设置第一排（已记录", "单击此处设置第二排（已记录", "单击此处设置第三排（已记录",
    "单击此处设置第四排（已记录", "单击此处设置第五排（已记录"};

WindowPort& W(Program& p) { return p.ports.windows; }

std::vector<std::int32_t>& Row(Program& p, int row) {
  return p.wizard.recordedRows.at(static_cast<std::size_t>(row - 1));
}

bool WizardInFront(Program& p) {
  return p.wizard.window != kNoWindow && W(p).ForegroundWindow() == p.wizard.window;
}

void ShowTip(Program& p, std::string_view text) {
  W(p).ShowBalloon(p.wizard.window, W(p).CursorPosition(), text);
  p.ports.sound.Beep();
}

// Notes a press made while the wizard is in front; a release is taken only
// when its press was noted, and forgets it.
bool ReleaseOfAPressSeen(std::bitset<256>& presses, bool inFront, const KeyEvent& event) {
  if (event.virtualKey < 0 || event.virtualKey >= 256) return false;
  auto key = static_cast<std::size_t>(event.virtualKey);
  if (!event.up) {
    if (inFront) presses.set(key);
    return false;
  }
  bool seen = presses.test(key);
  presses.reset(key);
  return seen && inFront;
}

void RefuseKey(Program& p, std::int32_t code) {
  ShowTip(p, "按下的键代码是" + std::to_string(code) + "，该键不支持");
}

// Little-endian fields of the sound file.
template <std::size_t N>
void Put(std::array<std::uint8_t, N>& bytes, std::size_t& at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}
template <std::size_t N>
void PutTag(std::array<std::uint8_t, N>& bytes, std::size_t& at, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(tag[i]);
}

constexpr std::uint32_t kSampleRate = 22050;
constexpr std::uint32_t kSamples = 680;
constexpr std::size_t kSoundBytes = 1416;

// A short wooden tick: a 1.8 kHz tone and a little noise from a fixed seed,
// both dying away within the 31 ms.
std::array<std::uint8_t, kSoundBytes> MakeKeyClick() {
  std::array<std::uint8_t, kSoundBytes> b{};
  std::size_t at = 0;
  PutTag(b, at, "RIFF");
  Put(b, at, static_cast<std::uint32_t>(kSoundBytes - 8), 4);
  PutTag(b, at, "WAVE");
  PutTag(b, at, "fmt ");
  Put(b, at, 16, 4);
  Put(b, at, 1, 2);  // PCM
  Put(b, at, 1, 2);  // mono
  Put(b, at, kSampleRate, 4);
  Put(b, at, kSampleRate * 2, 4);  // bytes per second
  Put(b, at, 2, 2);                // block align
  Put(b, at, 16, 2);               // bits per sample
  PutTag(b, at, "fact");
  Put(b, at, 4, 4);
  Put(b, at, kSamples, 4);
  PutTag(b, at, "data");
  Put(b, at, kSamples * 2, 4);
  std::uint32_t seed = 12345;
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    seed = seed * 1664525u + 1013904223u;
    double noise = static_cast<double>(seed >> 16) / 32768.0 - 1.0;
    double tone = std::sin(2.0 * std::numbers::pi * 1800.0 * t);
    double envelope = std::exp(-t / 0.006);
    double attack = i < 20 ? static_cast<double>(i) / 20.0 : 1.0;
    double v = attack * envelope * (0.7 * tone + 0.3 * noise);
    auto sample = static_cast<std::int16_t>(std::lround(v * 12000.0));
    Put(b, at, static_cast<std::uint16_t>(sample), 2);
  }
  return b;
}

}  // namespace

std::span<const std::uint8_t> KeyClickSound() {
  static const std::array<std::uint8_t, kSoundBytes> sound = MakeKeyClick();
  return sound;
}

std::string RowBoxText(const Program& p, int row) {
  std::size_t i = static_cast<std::size_t>(row - 1);
  return std::string(kRowBoxPrefixes.at(i)) + std::to_string(p.wizard.recordedRows.at(i).size()) +
         "个）";
}

void StartRecording(Program& p) {
  WizardState& s = p.wizard;
  StopRecording(p);  // never two hooks
  s.hookDeclined = false;
  for (;;) {
    s.hook = p.ports.hooks.InstallHook(HookKind::WizardLowLevelKeyboard);
    if (s.hook != kNoHook) break;
    MessageAnswer answer =
        p.ports.messages.ShowMessageBox(s.window, kHookFailedText, "出错",
                                        MessageButtons::AbortRetryIgnore, MessageIcon::Exclamation);
    if (answer == MessageAnswer::Retry) continue;
    if (answer == MessageAnswer::Ignore) {
      s.hookDeclined = true;
      break;
    }
    ShowWizardOutcome(p, false);
    return;
  }
  for (auto& row : s.recordedRows) row.clear();
  if (!W(p).Checked(s.window, 选择框_清空现有设置)) s.recordedRows = p.rows.keys;
  for (int row = 1; row <= 5; ++row) W(p).SetText(s.window, RowBox(row), RowBoxText(p, row));
  SelectRow(p, 1);
  s.page = 4;
  ShowWizardPage(p);
  W(p).SetControlVisible(s.window, 标签_按键提示, true);
  W(p).SetControlVisible(s.window, 按钮_清空按键数据, true);
}

void StopRecording(Program& p) {
  if (p.wizard.hook != kNoHook && !p.wizard.hookDeclined) p.ports.hooks.RemoveHook(p.wizard.hook);
  p.wizard.hook = kNoHook;
}

void SelectRow(Program& p, int row) {
  WindowId w = p.wizard.window;
  int top = W(p).Place(w, RowBox(row)).top;
  for (std::string_view control : {标签_按键提示, 按钮_清空按键数据}) {
    Rect place = W(p).Place(w, control);
    W(p).SetPlace(w, control, {place.left, top, place.right, top + place.Height()});
  }
  for (int n = 1; n <= 5; ++n) {
    W(p).SetControlBackground(w, RowBox(n), n == row ? kSelectedRowColour : W(p).Background(w));
  }
  p.wizard.selectedRow = row;
  W(p).SetText(w, 编辑框_按键显示, RowLabelText(p.keyNames, Row(p, row)));
}

void ClearSelectedRow(Program& p) {
  int row = p.wizard.selectedRow;
  if (row < 1 || row > 5) return;
  Row(p, row).clear();
  W(p).SetText(p.wizard.window, 编辑框_按键显示, RowLabelText(p.keyNames, Row(p, row)));
  W(p).SetText(p.wizard.window, RowBox(row), RowBoxText(p, row));
}

void AddRecordedKey(Program& p, int row, std::int32_t code) {
  std::vector<std::int32_t>& keys = Row(p, row);
  if (keys.size() >= kMostRecordedKeys) {
    ShowTip(p, "位置已满");
    return;
  }
  keys.push_back(code);
  W(p).SetText(p.wizard.window, RowBox(row), RowBoxText(p, row));
  W(p).SetText(p.wizard.window, 编辑框_按键显示, RowLabelText(p.keyNames, keys));
  p.ports.sound.PlayWav(KeyClickSound());
}

HookVerdict WizardHookProcedure(Program& p, const KeyEvent& event) {
  if (!ReleaseOfAPressSeen(p.wizard.hookPresses, WizardInFront(p), event)) {
    return HookVerdict::Pass;
  }
  std::int32_t code = KeyCodeOf(event);
  if (!FindKeyName(p.keyNames, code)) {
    RefuseKey(p, code);
  } else if (p.wizard.selectedRow >= 1 && p.wizard.selectedRow <= 5) {
    AddRecordedKey(p, p.wizard.selectedRow, code);
  }
  return HookVerdict::Pass;
}

void RowBoxKeyProcedure(Program& p, const KeyEvent& event) {
  if (!ReleaseOfAPressSeen(p.wizard.rowBoxPresses, WizardInFront(p), event)) return;
  int row = RowOfBox(W(p).FocusedControl(p.wizard.window));
  if (row == 0 || !W(p).ControlVisible(p.wizard.window, RowBox(row))) return;
  std::int32_t code = KeyCodeOf(event);
  if (!FindKeyName(p.keyNames, code)) {
    RefuseKey(p, code);
  } else if (p.wizard.hookDeclined) {
    AddRecordedKey(p, row, code);
  }
}

}  // namespace oriwen
