#include "settings/save_report.h"

#include <string>
#include <vector>

namespace oriwen {

void ReportFailedWrites(SettingsStorePort& store, MessageBoxPort& messages) {
  std::vector<WriteFailure> failures = store.TakeWriteFailures();
  if (failures.empty()) return;
  std::string text = "设置没有保存，本次的更改已丢失。";
  for (const WriteFailure& f : failures) {
    text += "\n\n文件：" + f.path + "\n原因：" + f.reason;
  }
  messages.ShowMessageBox(kNoWindow, text, "出错", MessageButtons::Ok, MessageIcon::Exclamation);
}

}  // namespace oriwen
