// Message boxes with MessageBoxW.
#include "platform/win32/win32_messages.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

MessageAnswer Win32Messages::ShowMessageBox(WindowId owner, std::string_view text,
                                            std::string_view title, MessageButtons buttons,
                                            MessageIcon icon) {
  UINT flags = buttons == MessageButtons::Ok ? MB_OK : MB_ABORTRETRYIGNORE;
  if (icon == MessageIcon::Exclamation) flags |= MB_ICONEXCLAMATION;
  if (icon == MessageIcon::Information) flags |= MB_ICONINFORMATION;
  // Wide texts read right whatever the system's code page.
  std::wstring wideText = Utf8ToWide(text);
  std::wstring wideTitle = Utf8ToWide(title);
  int answer =
      MessageBoxW(shell_.windows.Handle(owner), wideText.c_str(), wideTitle.c_str(), flags);
  switch (answer) {
    case IDOK: return MessageAnswer::Ok;
    case IDABORT: return MessageAnswer::Abort;
    case IDRETRY: return MessageAnswer::Retry;
    case IDIGNORE: return MessageAnswer::Ignore;
    default: return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Abort;
  }
}

void Win32Messages::ShowNotice(WindowId beside, std::string_view text, std::string_view title) {
  // Windows keeps every key from other programs in background mode, so
  // nothing asks for a notice here; were one asked, the ordinary box says it.
  ShowMessageBox(beside, text, title, MessageButtons::Ok, MessageIcon::Exclamation);
}

}  // namespace oriwen::win32
