#pragma once
#include "platform/message_box_port.h"
#include "platform/settings_store_port.h"

namespace oriwen {

// At exit: when a write of the run failed (the settings saved at exit, or a
// write whose result nobody looked at), the player is told once, in one
// "出错" box that names each file and why, so that lost changes never go
// unnoticed. Nothing is shown when every write succeeded.
void ReportFailedWrites(SettingsStorePort& store, MessageBoxPort& messages);

}  // namespace oriwen
