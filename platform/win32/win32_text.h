#pragma once
#include <string>
#include <string_view>

namespace oriwen::win32 {

// The program's texts are UTF-8; the window system gets them as UTF-16
// through the wide functions, so that they read right under any code page.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(const std::wstring& wide);

}  // namespace oriwen::win32
