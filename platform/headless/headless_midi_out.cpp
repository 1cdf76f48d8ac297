#include "platform/headless/headless_midi_out.h"

#include "platform/common/file_take_store.h"
#include "platform/common/take_files.h"
#include "platform/headless/effect_text.h"

namespace oriwen::headless {

std::string HeadlessMidiOut::OutputName(int index) {
  if (index < 0 || index >= OutputCount()) return {};
  return machine_.midiOutPorts[static_cast<std::size_t>(index)];
}

bool HeadlessMidiOut::OpenOutput(int index) {
  if (current_ >= 0) sink_("midi-out-close " + OutputName(current_));
  current_ = -1;
  if (index < 0) return index == -1;
  if (index >= OutputCount()) return false;
  current_ = index;
  received.resize(machine_.midiOutPorts.size());
  sink_("midi-out-open " + OutputName(index));
  return true;
}

void HeadlessMidiOut::SendShortMessage(std::uint32_t message) {
  if (current_ < 0) return;
  received[static_cast<std::size_t>(current_)].push_back(message);
  sink_("midi-out " + OutputName(current_) + " " + DescribeMidi(message));
}

std::string HeadlessTakes::Folder() const {
  return machine_.programDirectory + "/Music/" + kTakeFolderName;
}

SavedTake HeadlessTakes::SaveTake(std::span<const std::uint8_t> bytes) {
  std::string folder = Folder();
  FileTakeStore store(std::filesystem::path(std::u8string(folder.begin(), folder.end())), {});
  SavedTake saved = store.SaveTake(bytes);
  sink_(saved.error.empty() ? "take-saved " + saved.file : "take-failed " + saved.error);
  return saved;
}

SavedTake HeadlessTakes::SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) {
  FileTakeStore store({}, {});
  SavedTake saved = store.SaveTakeAs(file, bytes);
  sink_(saved.error.empty() ? "take-saved " + saved.file : "take-failed " + saved.error);
  return saved;
}

bool HeadlessTakes::OpenTakeFolder() {
  sink_("take-folder-shown " + Folder());
  return true;
}

}  // namespace oriwen::headless
