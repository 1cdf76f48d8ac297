// The driver's commands on windows and controls: clicks, selections,
// scroll bars, mouse buttons and the pointer, and printing any window,
// control or canvas.
#include <fstream>

#include "platform/headless/driver.h"

namespace oriwen::headless {
namespace {

std::string KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::ToggleButton: return "toggle-button";
    case ControlKind::CheckBox: return "check-box";
    case ControlKind::RadioButton: return "radio-button";
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::ComboBox: return "combo-box";
    case ControlKind::HScrollBar: return "scroll-bar";
    case ControlKind::PushButton: return "push-button";
    case ControlKind::Canvas: return "canvas";
    case ControlKind::Timer: return "timer";
    case ControlKind::TrayIcon: return "tray-icon";
    case ControlKind::MidiComponent: return "midi-component";
  }
  return "?";
}

// A colour as RRGGBB hex.
std::string ColourText(Colour c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

std::string PixelText(Pixel p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", p & 0xFFFFFF);
  return buf;
}

// A text on one output line: line breaks written as \r and \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string RectText(Rect r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.Width()) +
         "x" + std::to_string(r.Height());
}

}  // namespace

std::span<const Driver::Command> Driver::ControlCommands() {
  static const Command kCommands[] = {
      {"open-stand-in", true, &Driver::OpenStandIn},
      {"click", true, &Driver::Click},
      {"select", true, &Driver::Select},
      {"scroll", true, &Driver::Scroll},
      {"mouse", true, &Driver::MouseButton},
      {"pointer", true, &Driver::Pointer},
      {"window", true, &Driver::PrintWindow},
      {"control", true, &Driver::PrintControl},
      {"canvas", true, &Driver::PrintCanvas},
  };
  return kCommands;
}

bool Driver::ResolveControl(const Args& a, WindowId& window, std::string& control,
                            std::vector<std::string>& rest) {
  const auto& w = a.words;
  if (w.empty()) return Fail(a, "a control is needed");
  std::size_t next = 1;
  window = program_->mainWindow;
  control = w[0];
  WindowId named = kNoWindow;
  if (w.size() > 1 && ResolveWindow(w[0], named)) {
    const WindowRecord* record = platform_->windows.Get(named);
    if (record && record->Find(w[1])) {
      window = named;
      control = w[1];
      next = 2;
    }
  }
  const WindowRecord* record = platform_->windows.Get(window);
  if (!record || !record->Find(control)) return Fail(a, "no control " + control);
  rest.assign(w.begin() + static_cast<std::ptrdiff_t>(next), w.end());
  return true;
}

bool Driver::OpenStandIn(const Args& a) {
  static const WindowLayout kWizard{"LayoutWizard", "键位设置向导", 400, 300, {}};
  static const WindowLayout kSettingsWindow{"SettingsWindow", "设置", 400, 300, {}};
  std::string name = a.words.empty() ? "" : a.words[0];
  WindowId* slot = name == "wizard"     ? &program_->wizard.window
                   : name == "settings" ? &program_->settingsWindow.window
                                        : nullptr;
  if (!slot) return Fail(a, "wizard or settings is needed");
  if (*slot == kNoWindow || !platform_->windows.Exists(*slot)) {
    *slot = platform_->windows.CreateFromLayout(name == "wizard" ? kWizard : kSettingsWindow,
                                                program_->mainWindow, /*modal=*/false);
  }
  platform_->windows.Show(*slot);
  return true;
}

bool Driver::Click(const Args& a) {
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (!ResolveControl(a, window, name, rest)) return false;
  // The line comes first, with the state the click leaves, as before the
  // handler runs.
  bool checked = platform_->windows.Control(window, name)->CheckedAfterClick();
  Emit("click " + name + " checked=" + (checked ? "1" : "0"));
  platform_->desktop.Click(window, name);
  return true;
}

bool Driver::Select(const Args& a) {
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (!ResolveControl(a, window, name, rest)) return false;
  if (rest.empty()) return Fail(a, "an item index is needed");
  int count = static_cast<int>(platform_->windows.Items(window, name).size());
  if (count == 0) return Fail(a, name + " has no items");
  auto index = Number(a, rest[0], "the item index", 0, count - 1);
  if (!index) return false;
  Emit("select " + name + " index=" + std::to_string(*index));
  platform_->desktop.Choose(window, name, static_cast<int>(*index));
  return true;
}

bool Driver::Scroll(const Args& a) {
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (!ResolveControl(a, window, name, rest)) return false;
  if (rest.empty()) return Fail(a, "a position is needed");
  auto pos = Number(a, rest[0], "the position", INT32_MIN, INT32_MAX);
  if (!pos) return false;
  Emit("scroll " + name + " position=" + std::to_string(*pos));
  platform_->desktop.Scroll(window, name, static_cast<int>(*pos));
  return true;
}

bool Driver::MouseButton(const Args& a) {
  static const std::map<std::string, ControlEventKind> kButtons = {
      {"left-down", ControlEventKind::LeftDown},
      {"left-up", ControlEventKind::LeftUp},
      {"right-down", ControlEventKind::RightDown},
      {"right-up", ControlEventKind::RightUp}};
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (!ResolveControl(a, window, name, rest)) return false;
  if (rest.size() != 3 || !kButtons.count(rest[0])) {
    return Fail(a, "left-down|left-up|right-down|right-up X Y is needed");
  }
  auto x = Number(a, rest[1], "x", -100000, 100000);
  if (!x) return false;
  auto y = Number(a, rest[2], "y", -100000, 100000);
  if (!y) return false;
  MouseDelivery d = platform_->desktop.Mouse(window, name, kButtons.at(rest[0]),
                                             {static_cast<int>(*x), static_cast<int>(*y)});
  Emit("mouse " + name + " " + rest[0] + " at=" + std::to_string(*x) + "," + std::to_string(*y) +
       " hook=" +
       (!d.hookSeen       ? "-"
        : d.hookSwallowed ? "swallow"
                          : "pass") +
       " reached=" + (d.reachedControl ? "1" : "0"));
  return true;
}

bool Driver::Pointer(const Args& a) {
  if (a.words.size() != 2) return Fail(a, "X Y on the screen are needed");
  auto x = Number(a, a.words[0], "x", -100000, 100000);
  if (!x) return false;
  auto y = Number(a, a.words[1], "y", -100000, 100000);
  if (!y) return false;
  platform_->windows.cursor = {static_cast<int>(*x), static_cast<int>(*y)};
  Emit("pointer " + std::to_string(*x) + "," + std::to_string(*y));
  return true;
}

bool Driver::PrintWindow(const Args& a) {
  std::string name = a.words.empty() ? "MainWindow" : a.words[0];
  WindowId id = kNoWindow;
  if (!ResolveWindow(name, id)) id = platform_->windows.FindByName(name);
  const WindowRecord* w = platform_->windows.Get(id);
  if (!w) {
    Emit("window " + name + " missing");
    return true;
  }
  Size c = platform_->windows.ClientSize(id);
  Emit("window " + name + " id=" + std::to_string(id) + " title=" + w->title +
       " outer=" + RectText(w->outer) + " client=" + std::to_string(c.width) + "x" +
       std::to_string(c.height) + " visible=" + (w->visible ? "1" : "0") +
       " background=" + ColourText(w->background) + " layered=" + (w->layered ? "1" : "0"));
  Emit("window-state " + name + " enabled=" + (w->enabled ? "1" : "0") +
       " modal=" + (w->modal ? "1" : "0") + " tray-icon=" + (w->trayIconShown ? "1" : "0") +
       " user-sizing=" + (w->sizing == UserSizing::None ? "none" : "width") +
       " minimized=" + (w->minimized ? "1" : "0"));
  return true;
}

bool Driver::PrintControl(const Args& a) {
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (a.words.empty()) return Fail(a, "a control is needed");
  // An unknown control is reported, not an error (the protocol's first form).
  const auto& w = a.words;
  WindowId named = kNoWindow;
  if (w.size() > 1 && ResolveWindow(w[0], named)) {
    window = named;
    name = w[1];
  } else if (w.size() > 1) {
    window = platform_->windows.FindByName(w[0]);
    name = w[1];
  } else {
    window = program_->mainWindow;
    name = w[0];
  }
  const WindowRecord* record = platform_->windows.Get(window);
  const ControlRecord* c = record ? record->Find(name) : nullptr;
  if (!c) {
    Emit("control " + name + " missing");
    return true;
  }
  std::string items;
  for (std::size_t i = 0; i < c->items.size(); ++i) items += (i ? "|" : "") + c->items[i];
  Emit("control " + name + " kind=" + KindName(c->layout.kind) +
       " place=" + std::to_string(c->place.left) + "," + std::to_string(c->place.top) +
       " size=" + std::to_string(c->place.Width()) + "x" + std::to_string(c->place.Height()) +
       " text=" + OneLine(c->text) + " checked=" + (c->checked ? "1" : "0") + " tag=" + c->tag +
       " background=" + (c->hasBackground ? ColourText(c->background) : std::string("default")));
  Emit("control-state " + name + " visible=" + (c->visible ? "1" : "0") +
       " enabled=" + (c->enabled ? "1" : "0") + " selection=" + std::to_string(c->selection) +
       " range=" + std::to_string(c->scrollRange.minimum) + ".." +
       std::to_string(c->scrollRange.maximum) + " position=" + std::to_string(c->scrollPosition) +
       " tooltip=" + c->toolTip + " items=" + std::to_string(c->items.size()) +
       (items.empty() ? "" : " " + items));
  return true;
}

bool Driver::PrintCanvas(const Args& a) {
  WindowId window = kNoWindow;
  std::string name;
  std::vector<std::string> rest;
  if (!ResolveControl(a, window, name, rest)) return false;
  const PixelSurface& s = platform_->windows.Control(window, name)->shown;
  std::string head =
      "canvas " + name + " " + std::to_string(s.width) + "x" + std::to_string(s.height);
  if (auto file = a.options.find("file"); file != a.options.end()) {
    // A binary PPM picture, readable by any image tool.
    std::string path = ResolvePath(file->second);
    std::ofstream out(ProfileFileStore::NativePath(path), std::ios::binary);
    out << "P6\n" << s.width << " " << s.height << "\n255\n";
    for (Pixel p : s.pixels) {
      char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                     static_cast<char>(p & 0xFF)};
      out.write(rgb, 3);
    }
    if (!out) return Fail(a, "cannot write " + file->second);
    Emit(head + " written=" + file->second);
    return true;
  }
  Emit(head);
  for (int y = 0; y < s.height; ++y) {
    std::string row = "canvas-row " + std::to_string(y);
    for (int x = 0; x < s.width; ++x) row += " " + PixelText(s.At(x, y));
    Emit(row);
  }
  return true;
}

}  // namespace oriwen::headless
