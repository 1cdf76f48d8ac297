#pragma once
#include <span>
#include <string_view>

#include "platform/common/profile_file_store.h"
#include "platform/headless/machine.h"

namespace oriwen::headless {

// The real file store, on the program's temporary directory, with each write
// reported.
class HeadlessStore : public ProfileFileStore {
 public:
  explicit HeadlessStore(EffectSink& sink) : sink_(sink) {}
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view path) override;
  // One replacement of the file, reported as one line per value.
  bool WriteProfileStrings(std::span<const ProfileWrite> batch, std::string_view path) override;
  int writes = 0;

 private:
  EffectSink& sink_;
};

}  // namespace oriwen::headless
