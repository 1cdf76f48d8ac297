#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store_port.h"

namespace oriwen {

struct Settings;
struct KeyRows;
class ProcessPort;

// Where the settings live: the store and the program's directory.
struct SettingsFile {
  SettingsStorePort& store;
  ProcessPort& process;
};

inline constexpr std::string_view kSettingsFileName = "电子琴设置.ini";
inline constexpr int kProfileBufferSize = 10240;

// The settings file: the program's directory + "\电子琴设置.ini", built anew
// for every access.
std::string SettingsFilePath(const SettingsFile& file);
std::string ReadSetting(const SettingsFile& file, std::string_view section, std::string_view key,
                        std::string_view defaultText);
// Many values from one reading of the file (see
// SettingsStorePort::ReadProfileStrings).
std::vector<std::string> ReadSettings(const SettingsFile& file, std::span<const ProfileRead> reads);
bool WriteSetting(const SettingsFile& file, std::string_view section, std::string_view key,
                  std::string_view value);

// Writes the values in order as one replacement of the file (see
// SettingsStorePort::WriteProfileStrings).
bool WriteSettings(const SettingsFile& file, std::span<const ProfileWrite> writes);

// Fills the settings, the key rows and their held flags from the file. A
// missing key position (琴键定位) defaults to `keyboardWidth`, the laid-out
// width of the full keyboard picture.
void LoadSettings(const SettingsFile& file, Settings& settings, KeyRows& rows, int keyboardWidth);
// Writes the 37 keys the program changes while it runs, as one replacement
// of the file.
void SaveSettings(const SettingsFile& file, const Settings& settings);

}  // namespace oriwen
