#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oriwen {

// One value for a batch of writes: section, key and value, UTF-8.
struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

// One value to read: section, key and the text when there is none, UTF-8.
struct ProfileRead {
  std::string section;
  std::string key;
  std::string defaultText;
};

// A write that failed: the file (as the system names it) and why.
struct WriteFailure {
  std::string path;
  std::string reason;
};

// INI files with the semantics of the Windows private-profile functions.
// Names, values and paths are UTF-8 here; the store converts them to the
// file's code page. Paths use "\" as the directory separator, as the program
// builds them; a shell maps them to its file system.
class SettingsStorePort {
 public:
  virtual ~SettingsStorePort() = default;
  // The value of section/key, or defaultText when there is none; at most
  // bufferSize - 1 bytes (of the file's code page) are returned.
  virtual std::string ReadProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultText, std::string_view path,
                                        int bufferSize) = 0;
  // The values ReadProfileString would give one by one, from ONE reading of
  // the file.
  virtual std::vector<std::string> ReadProfileStrings(std::span<const ProfileRead> reads,
                                                      std::string_view path, int bufferSize) = 0;
  // Writes one value; false when the file cannot be written.
  virtual bool WriteProfileString(std::string_view section, std::string_view key,
                                  std::string_view value, std::string_view path) = 0;
  // Writes the values in order as ONE replacement of the file: afterwards it
  // holds exactly what the successive WriteProfileString calls would have
  // left, or, when it cannot be written, it stays as it was. A value that
  // WriteProfileString would refuse on its own is left out. True when every
  // value was written.
  virtual bool WriteProfileStrings(std::span<const ProfileWrite> writes, std::string_view path) = 0;
  // The bytes of a whole file, or nothing when it is missing or unreadable.
  virtual std::optional<std::string> ReadWholeFile(std::string_view path) = 0;
  // A file's text in the system's code page (GBK) as UTF-8.
  virtual std::string TextFromFileBytes(std::string_view bytes) = 0;
  // The writes that failed since the last call, oldest first, each file
  // and reason once.
  virtual std::vector<WriteFailure> TakeWriteFailures() = 0;
};

}  // namespace oriwen
