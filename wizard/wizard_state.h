#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "wizard/key_name_table.h"

namespace oriwen {

// The key layout wizard, while it is open.
struct WizardState {
  WindowId window = kNoWindow;
  // The keys a row may hold, filled on first use and kept for the run.
  std::vector<KeyNameEntry> keyNames;
  // The five rows as lines of labels, for the settings window's previews.
  std::array<std::string, 5> rowLabelLines;
};

}  // namespace oriwen
