// What choosing an instrument costs on the program's synthesizer, with its
// own settings (the samples of an instrument are loaded when it is chosen on
// a channel and dropped when no channel has it any more): the time of one
// program change on the thread that sends it, and the longest period the
// audio thread took to render meanwhile, which shows whether the loading
// ever holds up the sound.
//
//   oriwen-program-change-bench [--benchmark_...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <fluidsynth.h>

#include "platform/linux/embedded_synth.h"

namespace {

using Clock = std::chrono::steady_clock;

// Instruments of different sizes in a General MIDI soundfont: organ,
// strings, guitar, choir, flute, voice... (program numbers, 0-based).
constexpr std::array<int, 8> kPrograms = {15, 48, 24, 52, 73, 40, 56, 80};

void BM_ProgramChange(benchmark::State& state) {
  oriwen::linux_shell::EmbeddedSynth synth{oriwen::linux_shell::Options{}};
  if (!synth.OpenSynth()) {
    state.SkipWithError(synth.error().c_str());
    return;
  }
  // A render loop as the audio thread would run it: one 128-frame period
  // every 2.7 ms, its longest render kept.
  std::atomic<bool> stop{false};
  std::atomic<long long> longestNs{0};
  std::thread audio([&] {
    std::vector<float> left(128), right(128);
    while (!stop.load()) {
      auto start = Clock::now();
      fluid_synth_write_float(synth.synth(), 128, left.data(), 0, 1, right.data(), 0, 1);
      long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
      if (ns > longestNs.load()) longestNs.store(ns);
      std::this_thread::sleep_for(std::chrono::microseconds(2667));
    }
  });
  std::size_t next = 0;
  for (auto _ : state) {
    // Channel 3 plays row 4; each change loads one instrument and drops the last.
    synth.Send(0xC3u | static_cast<std::uint32_t>(kPrograms[next]) << 8);
    next = (next + 1) % kPrograms.size();
  }
  stop.store(true);
  audio.join();
  state.counters["longest_render_us"] = static_cast<double>(longestNs.load()) / 1000.0;
}
// 8 iterations: each instrument chosen for the first time; 200: over and over.
BENCHMARK(BM_ProgramChange)->Unit(benchmark::kMicrosecond)->Iterations(8);
BENCHMARK(BM_ProgramChange)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
