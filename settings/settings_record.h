#pragma once
#include "settings/keyboard_settings.h"
#include "settings/option_settings.h"
#include "settings/play_settings.h"

namespace oriwen {

// The user's settings, exactly as the program keeps them: signed 32-bit
// fields, booleans 0 or 1, all 0 until they are loaded. The record is made
// of one part per concern, so that a file which reads one part includes
// only that part's header and a change to a field rebuilds only the files
// that read its part. Each field has its row in the field table
// (settings_fields.cpp), which checks that none is missing.
struct Settings : PlaySettings, KeyboardSettings, OptionSettings {};

}  // namespace oriwen
