// The whole program on the headless platform, started from any bytes as its
// settings file: it plays a few keys of every row and on the on-screen
// keyboard's channel, closes (saving at exit), and never sends a MIDI byte
// out of range. UBSan halts on any undefined behaviour on the way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "note_engine/note_engine.h"
#include "platform/headless/headless_platform.h"

namespace {
namespace fs = std::filesystem;

const std::string& Directory() {
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("oriwen-fuzz-program-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace oriwen;
  std::ofstream(fs::path(Directory()) / fs::u8path("电子琴设置.ini"),
                std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  headless::Machine machine;
  machine.programDirectory = Directory();
  headless::Platform platform(machine, [](const std::string&) {});
  Program program(platform.ports());
  if (StartProgram(program)) {
    ApplyInstruments(program.noteEngine, kAllChannels);
    for (std::int32_t key : {27, 112, 192, 49, 81, 87, 65, 83, 90, 88, 13, -13}) {
      NoteKeyDown(program.noteEngine, key, 1);
      NoteKeyUp(program.noteEngine, key);
    }
    CloseMainWindow(program);
  }
  for (std::uint32_t m : platform.midi.sent) {
    if ((m & 0x80u) == 0 || ((m >> 8) & 0xFFu) > 127 || ((m >> 16) & 0xFFu) > 127) std::abort();
  }
  return 0;
}
