// Moving the main window: the title-bar drag the program starts, frame
// presses sent through the window's procedure chain, and the chain itself
// (the key-capture filter and snapping wrapped around the window's own
// procedure), whose moving and sizing rectangles the program may replace.
#include "app/events.h"
#include "platform/win32/win32_event_translation.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_window_parts.h"

namespace oriwen::win32 {

namespace {

template <ProcedureLayer L>
LRESULT CALLBACK LayerThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shell::Current()->windows.LayerMessage(L, hwnd, message, wParam, lParam);
}

WNDPROC ThunkOf(ProcedureLayer layer) {
  switch (layer) {
    case ProcedureLayer::ProgramChain: return &LayerThunk<ProcedureLayer::ProgramChain>;
    case ProcedureLayer::kCount: break;
  }
  return nullptr;
}

std::size_t LayerIndex(ProcedureLayer layer) { return static_cast<std::size_t>(layer); }

}  // namespace

void Win32Windows::BeginWindowDrag(WindowId window) {
  HWND hwnd = Handle(window);
  if (!hwnd) return;
  // Only while the left button is held: a title-bar press with the button
  // up would start a move that waits for a release that never comes. The
  // physical button, so that the swapped buttons count as the user sees them.
  int left = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if ((GetAsyncKeyState(left) & 0x8000) == 0) return;
  // Posted, not sent: the press is still being delivered (a hook may be
  // running); the title-bar drag starts once it has been.
  POINT at{};
  GetCursorPos(&at);
  PostMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
}

void Win32Windows::SendNonClientButtonDown(WindowId window, int hitTest) {
  if (HWND hwnd = Handle(window))
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hitTest), 0);
}

void Win32Windows::SetSnappingProcedure(WindowId window, bool installed) {
  WindowRecord* record = Get(window);
  if (!record) return;
  record->snappingProcedure = installed;
  UpdateProgramChain(window);
}

void Win32Windows::SetKeyFilterProcedure(WindowId window, bool installed) {
  WindowRecord* record = Get(window);
  if (!record) return;
  record->keyFilterProcedure = installed;
  UpdateProgramChain(window);
}

void Win32Windows::UpdateProgramChain(WindowId window) {
  WindowRecord* record = Get(window);
  if (!record) return;
  if (record->keyFilterProcedure || record->snappingProcedure) {
    InstallLayer(window, ProcedureLayer::ProgramChain,
                 [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                   return ProgramChainMessage(message, wParam, lParam, result);
                 });
  } else {
    RemoveLayer(window, ProcedureLayer::ProgramChain);
  }
}

bool Win32Windows::ProgramChainMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  Program* program = shell_.program();
  MainWindowMessage m = ToMainWindowMessage(message, wParam, lParam);
  if (!program || m.kind == MainWindowMessageKind::Other) return false;
  FilterVerdict verdict = OnMainWindowMessage(*program, m);
  if (verdict.consumed) {
    result = verdict.result;
    return true;
  }
  if (verdict.rect &&
      (m.kind == MainWindowMessageKind::Moving || m.kind == MainWindowMessageKind::Sizing)) {
    // Written back over the proposal before the window's own procedure
    // and the system see it.
    auto* r = reinterpret_cast<RECT*>(lParam);
    *r = {verdict.rect->left, verdict.rect->top, verdict.rect->right, verdict.rect->bottom};
  }
  return false;
}

void Win32Windows::InstallLayer(WindowId window, ProcedureLayer layer, LayerProcedure procedure) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd) return;
  Layer& l = record->layers[LayerIndex(layer)];
  l.procedure = std::move(procedure);
  if (l.installed) return;
  l.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(record->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThunkOf(layer))));
  l.installed = true;
}

void Win32Windows::RemoveLayer(WindowId window, ProcedureLayer layer) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd) return;
  Layer& l = record->layers[LayerIndex(layer)];
  if (!l.installed) return;
  l.procedure = nullptr;
  auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(record->hwnd, GWLP_WNDPROC));
  if (current == ThunkOf(layer)) {
    SetWindowLongPtrW(record->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(l.previous));
    l.installed = false;
  }
}

LRESULT Win32Windows::LayerMessage(ProcedureLayer layer, HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  WindowRecord* record = Get(FromHandle(hwnd));
  if (!record) return DefWindowProcW(hwnd, message, wParam, lParam);
  Layer& l = record->layers[LayerIndex(layer)];
  // Copied first: the record may be gone when the inner procedures return.
  WNDPROC previous = l.previous;
  LayerProcedure procedure = l.procedure;
  LRESULT result = 0;
  if (procedure && procedure(hwnd, message, wParam, lParam, result)) return result;
  return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

}  // namespace oriwen::win32
