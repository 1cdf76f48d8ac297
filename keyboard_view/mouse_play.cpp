#include "keyboard_view/mouse_play.h"

#include <cstdint>

#include "keyboard_view/keyboard_controls.h"
#include "keyboard_view/keyboard_geometry.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "note_engine/midi_play.h"
#include "note_engine/note_table.h"
#include "platform/ports.h"
#include "settings/keyboard_settings.h"
#include "settings/play_settings.h"

namespace oriwen {
namespace {

using namespace keys;
constexpr int kMouseChannel = 6;

// The black key of degree 1, 2, 4, 5 or 6 under column r of an octave, or none.
const BlackKey* BlackKeyAt(int r) {
  for (const BlackKey& key : kBlackKeys) {
    if (r >= key.left && r < key.left + kBlackKeyWidth) return &key;
  }
  return nullptr;
}

int NoteOf(const KeyboardView& p, int index, bool raised) {
  return NoteOfKeyIndex(p.noteTable, p.play.tonic, index, raised);
}

}  // namespace

bool InstallMouseHook(KeyboardView& p) {
  if (p.state.mouseHook != kNoHook) return false;
  p.state.mouseHook = p.hooks.InstallHook(HookKind::ThreadMouse);
  return p.state.mouseHook != kNoHook;
}

void RemoveMouseHook(KeyboardView& p) { RemoveHookIfInstalled(p.hooks, p.state.mouseHook); }

HookVerdict MouseHookProc(KeyboardView& p, const MouseHookEvent& event) {
  if (event.window != p.window || event.control != main_window::画板_用户区 ||
      event.message == MouseMessage::Other) {
    return HookVerdict::Pass;
  }
  Rect area = p.windows.ScreenRect(p.window, main_window::画板_用户区);
  int x = event.screen.x - area.left;
  int y = event.screen.y - area.top;
  if (event.message == MouseMessage::LeftDown) {
    OnAreaLeftPress(p, x, y);
  } else {
    OnAreaLeftRelease(p, x, y);
  }
  return HookVerdict::Swallow;
}

void OnAreaLeftPress(KeyboardView& p, int x, int y) {
  p.windows.SetCapture(p.window, main_window::画板_用户区);
  std::int64_t px = std::int64_t{x} + kPictureWidth - p.settings.keyboardScroll;
  // A point far outside the picture is simply outside it.
  int clamped = px < -1 ? -1 : px > kPictureWidth ? kPictureWidth : static_cast<int>(px);
  PressKeyAt(p, clamped, y);
  ShowKeyboardStrip(p, p.settings.keyboardScroll);
}

void OnAreaLeftRelease(KeyboardView& p, int /*x*/, int /*y*/) {
  p.windows.ReleaseCapture();
  ReleasePressedKey(p);
  ShowKeyboardStrip(p, p.settings.keyboardScroll);
}

void PressKeyAt(KeyboardView& p, int px, int py) {
  ReleasePressedKey(p);
  // Left of the picture or right of the closing key there is no key.
  if (px < 0 || px >= kPictureWidth) return;
  int octave = px / kOctaveWidth;
  int r = px % kOctaveWidth;
  const BlackKey* black = py <= kBlackKeyBottom && octave <= 9 ? BlackKeyAt(r) : nullptr;
  PressedKey& pressed = p.state.pressed;
  if (black) {
    int note = NoteOf(p, octave * 7 + black->degree, true);
    p.midi.NoteOn(note, kMouseChannel);
    pressed.left = black->left + octave * kOctaveWidth;
    PaintPressedKey(p, true, pressed.left);
    pressed.note = note;
  } else {
    int k = r / kWhiteKeyWidth + 1;
    int note = NoteOf(p, octave * 7 + k, false);
    p.midi.NoteOn(note, kMouseChannel);
    pressed.left = octave * kOctaveWidth + (k - 1) * kWhiteKeyWidth;
    PaintPressedKey(p, false, pressed.left);
    pressed.note = note;
  }
  pressed.active = true;
}

void ReleasePressedKey(KeyboardView& p) {
  PressedKey& pressed = p.state.pressed;
  if (!pressed.active) return;
  RestoreKey(p, pressed.left);
  if (p.play.mouseRestOnRelease != 0) p.midi.NoteOff(pressed.note, kMouseChannel);
  pressed.active = false;
}

}  // namespace oriwen
