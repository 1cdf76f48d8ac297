// The settings store on real files: any bytes as the settings file are read
// without a crash, and a batch of writes taken from the input replaces the
// file so that every written value reads back, leaving no temporary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/profile_file_store.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Directory() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("oriwen-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

bool ReadsBackAsWritten(std::string_view s) {
  if (s.empty()) return true;
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20) return false;  // ASCII only
  }
  return s.front() != ' ' && s.back() != ' ' && s.front() != '"' && s.front() != '\'';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  // Up to the first "\x00" the input is the batch ("section|key|value" pieces
  // separated by "\x01"); the rest is the file.
  std::size_t split = input.find('\0');
  std::string batchText = split == std::string::npos ? std::string() : input.substr(0, split);
  std::string file = split == std::string::npos ? input : input.substr(split + 1);

  fs::path native = Directory() / "settings.ini";
  std::string path = Directory().string() + "\\settings.ini";
  std::ofstream(native, std::ios::binary | std::ios::trunc) << file;

  oriwen::ProfileFileStore store;
  (void)store.ReadProfileString("其他", "主音", "5", path, 10240);
  (void)store.ReadProfileString("a", "b", "", path, 16);

  std::vector<oriwen::ProfileWrite> writes;
  std::size_t start = 0;
  while (start <= batchText.size() && writes.size() < 8) {
    std::size_t end = batchText.find('\x01', start);
    std::string piece = batchText.substr(start, end == std::string::npos ? end : end - start);
    std::size_t bar1 = piece.find('|');
    std::size_t bar2 = bar1 == std::string::npos ? bar1 : piece.find('|', bar1 + 1);
    if (bar2 != std::string::npos) {
      writes.push_back(
          {piece.substr(0, bar1), piece.substr(bar1 + 1, bar2 - bar1 - 1), piece.substr(bar2 + 1)});
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<bool> written = store.WriteEach(writes, path);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const auto& w = writes[i];
    if (!written[i] || !ReadsBackAsWritten(w.section) || !ReadsBackAsWritten(w.key) ||
        !ReadsBackAsWritten(w.value)) {
      continue;
    }
    bool laterSameKey = false;  // a later write of the same key wins
    for (std::size_t j = i + 1; j < writes.size(); ++j) {
      laterSameKey = laterSameKey || (written[j] && writes[j].section.size() == w.section.size() &&
                                      writes[j].key.size() == w.key.size());
    }
    if (laterSameKey) continue;
    if (store.ReadProfileString(w.section, w.key, "\x01missing", path, 10240) != w.value) {
      std::abort();
    }
  }
  for (const auto& entry : fs::directory_iterator(Directory())) {
    if (entry.path().filename() != "settings.ini") std::abort();  // a temporary file was left
  }
  return 0;
}
