// MIDI output, the process, message boxes, hooks and glass on Win32.
#include <algorithm>
#include <cstdio>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "platform/common/gbk_codec.h"
#include "platform/common/midi_hex_line.h"
#include "platform/win32/win32_platform.h"

namespace oriwen::win32 {

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  int size = static_cast<int>(utf8.size());
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

namespace {

// Functions looked up at run time come back as FARPROC; void(*)() converts
// to any function type without a cast-function-type warning.
template <typename F>
F FunctionFrom(HMODULE module, const char* name) {
  FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

struct DwmMargins {
  int cxLeftWidth;
  int cxRightWidth;
  int cyTopHeight;
  int cyBottomHeight;
};
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using DwmExtendFrameIntoClientAreaFn = HRESULT(WINAPI*)(HWND, const DwmMargins*);

}  // namespace

// MIDI

Win32Midi::Win32Midi() {
  wchar_t buffer[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableW(L"ORIWEN_MIDI_SINK", buffer, MAX_PATH * 2);
  if (length > 0 && length < MAX_PATH * 2) sinkPath_.assign(buffer, length);
}

Win32Midi::~Win32Midi() {
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  if (device_) midiOutClose(device_);
}

int Win32Midi::DeviceCount() {
  int devices = static_cast<int>(midiOutGetNumDevs());
  // The sink takes the place of device 0.
  if (!sinkPath_.empty() && devices < 1) return 1;
  return devices;
}

std::string Win32Midi::DeviceName(int deviceIndex) {
  if (deviceIndex < 0) return {};
  MIDIOUTCAPSW caps{};
  if (midiOutGetDevCapsW(static_cast<UINT_PTR>(deviceIndex), &caps, sizeof caps) ==
      MMSYSERR_NOERROR) {
    return WideToUtf8(caps.szPname);
  }
  // The sink standing in for a device 0 the system does not have.
  return deviceIndex == 0 && !sinkPath_.empty() ? "ORIWEN_MIDI_SINK" : "";
}

bool Win32Midi::Open(int deviceIndex) {
  if (deviceIndex < 0) return false;
  if (device_) midiOutClose(device_);
  device_ = nullptr;
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  sink_ = INVALID_HANDLE_VALUE;
  if (deviceIndex == 0 && !sinkPath_.empty()) {
    // Appended to, so that a restarted program adds to what came before.
    sink_ = CreateFileW(sinkPath_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return sink_ != INVALID_HANDLE_VALUE;
  }
  HMIDIOUT device = nullptr;
  if (midiOutOpen(&device, static_cast<UINT>(deviceIndex), 0, 0, CALLBACK_NULL) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  device_ = device;
  return true;
}

void Win32Midi::SendShortMessage(std::uint32_t message) {
  if (sink_ != INVALID_HANDLE_VALUE) {
    std::string line = MidiHexLine(message) + "\r\n";
    DWORD written = 0;
    // Unbuffered: each line is in the file when the call returns.
    WriteFile(sink_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  if (device_) midiOutShortMsg(device_, message);
}

// Process

TokenHandle Win32Process::Keep(HANDLE handle) {
  if (!handle) return kNoToken;
  TokenHandle token = next_++;
  handles_[token] = handle;
  return token;
}

TokenHandle Win32Process::OpenSingleInstanceToken(std::string_view name) {
  std::string gbk = Utf8ToGbk(name);
  return Keep(OpenEventA(EVENT_ALL_ACCESS, FALSE, gbk.c_str()));
}

TokenHandle Win32Process::CreateSingleInstanceToken(std::string_view name) {
  std::string gbk = Utf8ToGbk(name);
  return Keep(CreateEventA(nullptr, FALSE, FALSE, gbk.c_str()));
}

void Win32Process::CloseToken(TokenHandle token) {
  auto it = handles_.find(token);
  if (it == handles_.end()) return;
  CloseHandle(it->second);
  handles_.erase(it);
}

int Win32Process::OsMajorVersion() {
  OSVERSIONINFOA info{};
  static_assert(sizeof info == 148);
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);  // on failure the version stays 0
  return static_cast<int>(info.dwMajorVersion);
}

std::string Win32Process::ProgramFile() {
  // The wide name, so that a directory outside code page 936 still works.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return WideToUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string Win32Process::ProgramDirectory() {
  std::string file = ProgramFile();
  std::size_t slash = file.find_last_of('\\');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

void Win32Process::EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

void Win32Process::EndMessageLoop() { PostQuitMessage(0); }

bool Win32Process::StartProgram(std::string_view file) {
  std::wstring path = Utf8ToWide(file);
  if (path.empty()) return false;
  // The command line is the quoted file name; CreateProcessW may write to it.
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

// Message boxes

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

// Hooks

namespace {

template <HookKind K>
LRESULT CALLBACK HookThunk(int code, WPARAM wParam, LPARAM lParam) {
  if (Shell* shell = Shell::Current()) return shell->hooks.Deliver(K, code, wParam, lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

HookHandle Win32Hooks::InstallHook(HookKind kind) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  DWORD thread = GetCurrentThreadId();
  HHOOK hook = nullptr;
  switch (kind) {
    case HookKind::ThreadKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD, &HookThunk<HookKind::ThreadKeyboard>, nullptr, thread);
      break;
    case HookKind::ThreadMouse:
      hook = SetWindowsHookExA(WH_MOUSE, &HookThunk<HookKind::ThreadMouse>, nullptr, thread);
      break;
    case HookKind::LowLevelKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD_LL, &HookThunk<HookKind::LowLevelKeyboard>, instance, 0);
      break;
    case HookKind::WizardLowLevelKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD_LL, &HookThunk<HookKind::WizardLowLevelKeyboard>,
                               instance, 0);
      break;
    case HookKind::MainWindowFilter: {
      // The key-capture procedure wraps the main window's procedure.
      WindowId window = shell_.windows.FindByName(MainWindowLayout().name);
      if (!shell_.windows.Handle(window)) return kNoHook;
      shell_.windows.SetKeyFilterProcedure(window, true);
      HookHandle handle = next_++;
      installed_[handle] = {kind, nullptr, window};
      return handle;
    }
  }
  if (!hook) return kNoHook;
  HookHandle handle = next_++;
  installed_[handle] = {kind, hook, kNoWindow};
  return handle;
}

void Win32Hooks::RemoveHook(HookHandle handle) {
  auto it = installed_.find(handle);
  if (it == installed_.end()) return;
  if (it->second.hook) {
    UnhookWindowsHookEx(it->second.hook);
  } else {
    shell_.windows.SetKeyFilterProcedure(it->second.window, false);
  }
  installed_.erase(it);
}

HHOOK Win32Hooks::HandleOf(HookKind kind) const {
  for (const auto& [handle, entry] : installed_) {
    if (entry.kind == kind) return entry.hook;
  }
  return nullptr;
}

// Glass

bool Win32Glass::CompositionEnabled() {
  HMODULE dwm = LoadLibraryA("dwmapi.dll");
  if (!dwm) return false;
  auto isEnabled = FunctionFrom<DwmIsCompositionEnabledFn>(dwm, "DwmIsCompositionEnabled");
  BOOL enabled = FALSE;
  bool on = isEnabled && SUCCEEDED(isEnabled(&enabled)) && enabled;
  FreeLibrary(dwm);
  return on;
}

void Win32Glass::MakeLayered(WindowId window, bool keepExtendedStyles) {
  HWND hwnd = shell_.windows.Handle(window);
  if (!hwnd) return;
  LONG_PTR style = WS_EX_LAYERED;
  if (keepExtendedStyles) style |= GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style);
}

void Win32Glass::SetLayeredColourKey(WindowId window, Colour key) {
  if (HWND hwnd = shell_.windows.Handle(window)) {
    SetLayeredWindowAttributes(hwnd, key, 0, LWA_COLORKEY);
  }
}

void Win32Glass::ExtendFrameIntoClientArea(WindowId window, Margins margins) {
  HWND hwnd = shell_.windows.Handle(window);
  HMODULE dwm = hwnd ? LoadLibraryA("dwmapi.dll") : nullptr;
  if (!dwm) return;
  auto extend = FunctionFrom<DwmExtendFrameIntoClientAreaFn>(dwm, "DwmExtendFrameIntoClientArea");
  DwmMargins m{margins.left, margins.right, margins.top, margins.bottom};
  if (extend) extend(hwnd, &m);
  FreeLibrary(dwm);
}

// Text

Win32Glyphs::~Win32Glyphs() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Win32Glyphs::FontOf(const FontSpec& font) {
  auto key = std::make_tuple(std::string(font.family), font.pixelSize, font.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::wstring face = Utf8ToWide(font.family);
  HFONT made = CreateFontW(-font.pixelSize, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  fonts_[key] = made;
  return made;
}

Size Win32Glyphs::MeasureText(const FontSpec& font, std::string_view text) {
  std::wstring wide = Utf8ToWide(text);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {size.cx, size.cy};
}

void Win32Glyphs::DrawText(PixelSurface& surface, int x, int y, const FontSpec& font,
                           std::string_view text, Pixel colour) {
  Size extent = MeasureText(font, text);
  // The part of the picture the text covers.
  int left = std::max(0, x);
  int top = std::max(0, y);
  int right = std::min(surface.width, x + extent.width);
  int bottom = std::min(surface.height, y + extent.height);
  if (right <= left || bottom <= top) return;
  int width = right - left;
  int height = bottom - top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, row by row as the picture
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  auto w = static_cast<std::size_t>(width);
  for (int row = 0; row < height; ++row) {
    std::copy_n(&surface.pixels[surface.Index(left, top + row)], w,
                pixels + static_cast<std::size_t>(row) * w);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(font));
  SetBkMode(dc, TRANSPARENT);
  // A pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
  SetTextColor(dc, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  std::wstring wide = Utf8ToWide(text);
  TextOutW(dc, x - left, y - top, wide.c_str(), static_cast<int>(wide.size()));
  GdiFlush();
  for (int row = 0; row < height; ++row) {
    std::copy_n(pixels + static_cast<std::size_t>(row) * w, w,
                &surface.pixels[surface.Index(left, top + row)]);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

// Sound

void Win32Sound::Beep() { MessageBeep(MB_OK); }

void Win32Sound::PlayWav(std::span<const std::uint8_t> wav) {
  // The data is the program's own static data: it outlives the sound.
  if (wav.empty()) {
    PlaySoundA(nullptr, nullptr, 0);
    return;
  }
  PlaySoundA(reinterpret_cast<LPCSTR>(wav.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

// The shell

Shell* Shell::current_ = nullptr;

Shell::Shell() : windows(*this), timers(*this), messages(*this), hooks(*this), glass(*this) {
  current_ = this;
}

Shell::~Shell() {
  if (current_ == this) current_ = nullptr;
}

Ports Shell::ports() {
  return Ports{windows, timers, midi,   store, process, messages,
               hooks,   glass,  glyphs, sound, midiOut, takes};
}

int Shell::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace oriwen::win32
