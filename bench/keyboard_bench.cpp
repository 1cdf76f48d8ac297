// The on-screen keyboard's per-event and per-tick work in the core (the
// headless canvas copy stands in for the shell's).
#include <benchmark/benchmark.h>

#include "app/main_window_layout.h"
#include "bench/bench_program.h"
#include "keyboard_view/drag_glide.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/keyboard_toggle.h"
#include "keyboard_view/mouse_play.h"
#include "settings/keyboard_settings.h"

namespace oriwen {
namespace {

using bench::BenchProgram;

void BM_BuildKeyboardPicture(benchmark::State& state) {
  BenchProgram b;
  for (auto _ : state) BuildKeyboardPicture((*b.program).keyboardView);
}
BENCHMARK(BM_BuildKeyboardPicture)->Unit(benchmark::kMicrosecond);

void BM_PressAndReleaseKeyWithStrip(benchmark::State& state) {
  BenchProgram b;
  for (auto _ : state) {
    OnAreaLeftPress((*b.program).keyboardView, 100, 20);
    OnAreaLeftRelease((*b.program).keyboardView, 100, 20);
  }
  benchmark::DoNotOptimize(b.midi.last);
}
BENCHMARK(BM_PressAndReleaseKeyWithStrip)->Unit(benchmark::kMicrosecond);

void BM_DragTick(benchmark::State& state) {
  BenchProgram b;
  OnAreaRightPress((*b.program).keyboardView);
  int x = 0;
  for (auto _ : state) {
    b.platform->windows.cursor.x = (x++ % 200);
    OnDragTick((*b.program).keyboardView);
  }
}
BENCHMARK(BM_DragTick)->Unit(benchmark::kMicrosecond);

void BM_GlideTick(benchmark::State& state) {
  BenchProgram b;
  for (auto _ : state) {
    b.program->keyboard.glideVelocity = 40;
    b.program->keyboardSettings.keyboardScroll = 1000;
    OnGlideTick((*b.program).keyboardView);
  }
}
BENCHMARK(BM_GlideTick)->Unit(benchmark::kMicrosecond);

void BM_OpenAnimationTick(benchmark::State& state) {
  BenchProgram b;
  WindowPort& w = b.platform->windows;
  WindowId main = b.program->mainWindow;
  for (auto _ : state) {
    state.PauseTiming();
    Rect r = w.OuterRect(main);
    r.bottom = r.top + r.Height() - w.ClientSize(main).height + 80;  // part-way open
    w.SetOuterRect(main, r);
    state.ResumeTiming();
    OnOpenTick((*b.program).keyboardView);
  }
}
BENCHMARK(BM_OpenAnimationTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace oriwen
