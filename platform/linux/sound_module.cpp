#include "platform/linux/sound_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace oriwen::linux_shell {
namespace fs = std::filesystem;

std::vector<std::string> SoundModulePlaces(const std::string& programDirectory,
                                           const std::string& installed) {
  fs::path dir(programDirectory);
  fs::path other = fs::path(installed).is_absolute() ? fs::path(installed) : dir / installed;
  return {(dir / kSoundModuleFile).string(),
          (other.lexically_normal() / kSoundModuleFile).string()};
}

SoundModule::SoundModule() : loader_([this] { Load(); }) {}

SoundModule::~SoundModule() {
  if (loader_.joinable()) loader_.join();
}

SoundParts* SoundModule::Get() {
  if (loader_.joinable()) loader_.join();
  return parts_;
}

void SoundModule::Load() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  std::vector<std::string> places =
      SoundModulePlaces(program.parent_path().string(), ORIWEN_SOUND_MODULE_DIR);
  // The first that is there; where none is, the first place's reason.
  std::string path = places.front();
  for (const std::string& place : places) {
    if (fs::exists(place, ec)) {
      path = place;
      break;
    }
  }
  // Everything bound now, on this thread, rather than at the first note.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    error_ = std::string("the sound module cannot be loaded: ") + dlerror();
    if (!fs::exists(path, ec)) error_ += " (nor is it in " + places.back() + ")";
    return;
  }
  void* entry = dlsym(module, kSoundPartsEntry);
  if (!entry) {
    error_ = "the sound module " + path + " is not this program's: " + dlerror();
    return;
  }
  parts_ = reinterpret_cast<SoundPartsEntry>(entry)();
}

}  // namespace oriwen::linux_shell
