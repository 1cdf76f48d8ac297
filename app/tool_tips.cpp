#include "app/tool_tips.h"

#include "app/main_window_layout.h"
#include "app/program.h"

namespace oriwen {

void AttachMainWindowToolTips(Program& p) {
  for (const ControlTip& tip : MainWindowToolTips()) {
    p.ports.windows.AddToolTip(p.mainWindow, tip.control, tip.text);
  }
}

}  // namespace oriwen
