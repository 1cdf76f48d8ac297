// Plays a script of timed MIDI messages into the recorder and saves the
// takes it asks for, so that other programs can read them:
//   program MS CHANNEL NUMBER | on MS CHANNEL NOTE | off MS CHANNEL NOTE
//   start MS | stop MS STEM | recent MS STEM
// Takes go to the directory given on the command line as STEM.mid; each
// save prints "saved PATH", or "empty" when the take has no notes.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/common/take_files.h"
#include "recorder/midi_file.h"
#include "recorder/recorder.h"

namespace {

void Save(const oriwen::Take& take, const std::string& directory, const std::string& stem) {
  std::vector<std::uint8_t> bytes = oriwen::StandardMidiFile(take);
  if (bytes.empty()) {
    std::puts("empty");
    return;
  }
  oriwen::SavedFile saved = oriwen::SaveNewFile(directory, stem, bytes);
  if (!saved.error.empty()) {
    std::printf("error %s\n", saved.error.c_str());
  } else {
    std::printf("saved %s\n", saved.path.string().c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: take-tool DIRECTORY < script\n", stderr);
    return 2;
  }
  std::string directory = argv[1];
  oriwen::RecorderState recorder;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string word;
    std::uint32_t ms = 0;
    if (!(in >> word >> ms)) continue;
    std::uint32_t a = 0, b = 0;
    std::string stem;
    if (word == "program" && in >> a >> b) {
      oriwen::RecordMessage(recorder, {ms, 0xC0u | a | b << 8});
    } else if (word == "on" && in >> a >> b) {
      oriwen::RecordMessage(recorder, {ms, 0x90u | a | b << 8 | 127u << 16});
    } else if (word == "off" && in >> a >> b) {
      oriwen::RecordMessage(recorder, {ms, 0x80u | a | b << 8});
    } else if (word == "start") {
      oriwen::StartRecording(recorder, ms);
    } else if (word == "stop" && in >> stem) {
      Save(oriwen::StopRecording(recorder, ms), directory, stem);
    } else if (word == "recent" && in >> stem) {
      Save(oriwen::RecentTake(recorder, ms), directory, stem);
    } else {
      std::fprintf(stderr, "take-tool: cannot read \"%s\"\n", line.c_str());
      return 2;
    }
  }
  return 0;
}
