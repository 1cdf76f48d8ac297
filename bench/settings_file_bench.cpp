// Loading and saving the settings file as it grows: a user's file of 4 KB,
// 1 MB and 16,000,000 bytes (the program's keys and a large section of the
// user's own). Beside each, the way it was done before, for comparison:
// every value read with its own reading of the file, and the values written
// one after another into the text.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/program_settings.h"
#include "bench/bench_program.h"
#include "platform/common/gbk_codec.h"
#include "settings/profile_document.h"
#include "settings/settings_fields.h"
#include "settings/settings_file.h"

namespace oriwen {
namespace {

using bench::BenchProgram;

// The program's own file, then the user's lines up to `size` bytes.
std::string SettingsText(BenchProgram& b, std::size_t size) {
  SaveProgramSettings(*b.program);
  std::string text = *b.platform->store.ReadWholeFile(SettingsFilePath(b.program->settingsFile));
  text += "[\xCE\xD2\xB5\xC4\xBD\xDA]\r\n";  // [我的节]
  for (int i = 0; text.size() + 64 < size; ++i) {
    std::string line = "key" + std::to_string(i) + "=";
    line += std::string(50 - line.size(), '0') + "\r\n";
    text += line;
  }
  text += std::string(size - text.size() - 2, ';') + "\r\n";
  return text;
}

struct SizedFile {
  explicit SizedFile(std::size_t size) {
    text = SettingsText(b, size);
    std::ofstream(b.platform->store.NativePath(SettingsFilePath(b.program->settingsFile)),
                  std::ios::binary)
        << text;
  }
  BenchProgram b;
  std::string text;
};

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(4 * 1024)->Arg(1024 * 1024)->Arg(16'000'000)->Unit(benchmark::kMillisecond);
}

void BM_LoadSettingsOfSize(benchmark::State& state) {
  SizedFile f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    f.b.program->rows = KeyRows{};
    LoadProgramSettings(*f.b.program);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.text.size()));
}
BENCHMARK(BM_LoadSettingsOfSize)->Apply(Sizes);

// Before: each of the 46 values read with a reading of its own.
void BM_LoadOneValueAtATime(benchmark::State& state) {
  SizedFile f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (const SettingsField& field : SettingsFields()) {
      if (field.loadStep == 0) continue;
      for (std::size_t r = 0; r < (field.row ? 5u : 1u); ++r) {
        benchmark::DoNotOptimize(ReadSetting(f.b.program->settingsFile, field.section,
                                             field.row ? RowKey(r) : field.key, ""));
      }
    }
    for (const char* key : {"第一排", "第二排", "第三排", "第四排", "第五排"}) {
      benchmark::DoNotOptimize(ReadSetting(f.b.program->settingsFile, "键组", key, ""));
    }
  }
}
BENCHMARK(BM_LoadOneValueAtATime)->Apply(Sizes);

// The save at exit, with its reading of the file and its replacement on disk.
void BM_SaveSettingsOfSize(benchmark::State& state) {
  SizedFile f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) SaveProgramSettings(*f.b.program);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.text.size()));
}
BENCHMARK(BM_SaveSettingsOfSize)->Apply(Sizes);

// The 37 values of the save written into the text: in one pass, and (before)
// one after another.
std::vector<profile::Entry> SavedEntries() {
  std::vector<profile::Entry> entries;
  for (const SettingsField& field : SettingsFields()) {
    if (field.saveStep == 0) continue;
    for (std::size_t r = 0; r < (field.row ? 5u : 1u); ++r) {
      entries.push_back({Utf8ToGbk(field.section), Utf8ToGbk(field.row ? RowKey(r) : field.key),
                         std::to_string(r + 7)});
    }
  }
  return entries;
}

void BM_WriteAllInOnePass(benchmark::State& state) {
  SizedFile f(static_cast<std::size_t>(state.range(0)));
  auto entries = SavedEntries();
  for (auto _ : state) benchmark::DoNotOptimize(profile::WriteAll(f.text, entries));
}
BENCHMARK(BM_WriteAllInOnePass)->Apply(Sizes);

void BM_WriteOneValueAtATime(benchmark::State& state) {
  SizedFile f(static_cast<std::size_t>(state.range(0)));
  auto entries = SavedEntries();
  for (auto _ : state) {
    std::string text = f.text;
    for (const auto& e : entries) text = profile::Write(text, e.section, e.key, e.value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteOneValueAtATime)->Apply(Sizes);

}  // namespace
}  // namespace oriwen
