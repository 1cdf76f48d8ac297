#pragma once
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/sound_parts.h"

namespace oriwen::linux_shell {

// oriwen-sound.so, loaded on a thread of its own from the moment this is
// made, so that the program's start does not wait for the sound libraries:
// they are needed once the window is on its way, not before.
class SoundModule {
 public:
  SoundModule();
  ~SoundModule();
  SoundModule(const SoundModule&) = delete;
  SoundModule& operator=(const SoundModule&) = delete;

  // Waits for the module; null, with the reason in error(), when it cannot
  // be loaded.
  SoundParts* Get();
  const std::string& error() const { return error_; }

 private:
  void Load();

  std::thread loader_;
  SoundParts* parts_ = nullptr;
  std::string error_;
};

// Where the module is looked for, in this order: beside the program (the
// build tree, a copied program), then where `cmake --install` puts it
// (INSTALLED: relative to the program's directory, or absolute).
std::vector<std::string> SoundModulePlaces(const std::string& programDirectory,
                                           const std::string& installed);

}  // namespace oriwen::linux_shell
