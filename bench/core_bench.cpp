// Costs of the paths that run per keystroke and at start and exit.
#include <benchmark/benchmark.h>

#include "app/events.h"
#include "app/program_settings.h"
#include "bench/bench_program.h"
#include "note_engine/note_engine.h"
#include "settings/settings_file.h"

namespace oriwen {
namespace {

using bench::BenchProgram;

void BM_KeystrokeDownAndUp(benchmark::State& state) {
  BenchProgram b;
  // The last key of row 5 is the worst case of the row search.
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoteKeyDown((*b.program).noteEngine, 191, 0));
    benchmark::DoNotOptimize(NoteKeyUp((*b.program).noteEngine, 191));
  }
  benchmark::DoNotOptimize(b.midi.last);
}
BENCHMARK(BM_KeystrokeDownAndUp);

// The same keystroke while a recording runs, as a long take of fast playing:
// every 512 keystrokes (1024 messages) a second of the program's clock
// passes, which runs the program's timers as the message loop would.
void BM_KeystrokeDownAndUp_Recording(benchmark::State& state) {
  BenchProgram b;
  OnStudioCommand(*b.program, StudioCommand::ToggleRecording, 0);
  std::int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoteKeyDown((*b.program).noteEngine, 191, 0));
    benchmark::DoNotOptimize(NoteKeyUp((*b.program).noteEngine, 191));
    if (++n % 512 == 0) {
      state.PauseTiming();
      b.platform->timers.Advance(1000, [&b](WindowId window, const std::string& timer) {
        OnTimerTick(*b.program, window, timer);
      });
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(b.midi.last);
  state.counters["messages"] = static_cast<double>(2 * n);
}
BENCHMARK(BM_KeystrokeDownAndUp_Recording);

void BM_AllNotesOff(benchmark::State& state) {
  BenchProgram b;
  for (auto _ : state) AllNotesOff((*b.program).midi);
  benchmark::DoNotOptimize(b.midi.last);
}
BENCHMARK(BM_AllNotesOff);

void BM_LoadSettings(benchmark::State& state) {
  BenchProgram b;
  SaveProgramSettings(*b.program);  // a full file of 37 keys
  for (auto _ : state) {
    state.PauseTiming();
    b.program->rows = KeyRows{};
    state.ResumeTiming();
    LoadProgramSettings(*b.program);
  }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
  BenchProgram b;
  for (auto _ : state) SaveProgramSettings(*b.program);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace oriwen

BENCHMARK_MAIN();
