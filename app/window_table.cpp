#include "app/window_table.h"

#include <algorithm>

#include "app/program.h"

namespace oriwen {

void DragByBackground(Program& p, WindowId window) { p.ports.windows.BeginWindowDrag(window); }

WindowId OpenWindow(Program& p, const WindowTable& table, WindowId owner, bool modal) {
  WindowId id = p.ports.windows.CreateFromLayout(table.layout, owner, modal);
  if (id != kNoWindow) p.openWindows.windows.emplace_back(id, &table);
  return id;
}

void CloseWindow(Program& p, WindowId window) {
  // Its timers go with it.
  if (const WindowTable* table = TableOf(p, window)) {
    for (const ControlSpec& c : table->layout.controls) {
      if (c.kind == ControlKind::Timer && p.ports.timers.TimerPeriod(window, c.name) != 0) {
        p.ports.timers.SetTimerPeriod(window, c.name, 0);
      }
    }
  }
  auto& open = p.openWindows.windows;
  std::erase_if(open, [window](const auto& entry) { return entry.first == window; });
  if (p.ports.windows.Exists(window)) p.ports.windows.Destroy(window);
}

const WindowTable* TableOf(const Program& p, WindowId window) {
  for (const auto& [id, table] : p.openWindows.windows) {
    if (id == window) return table;
  }
  return nullptr;
}

}  // namespace oriwen
