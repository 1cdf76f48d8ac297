#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store_port.h"

namespace oriwen {

struct Program;

inline constexpr std::string_view kSettingsFileName = "电子琴设置.ini";
inline constexpr int kProfileBufferSize = 10240;

// The settings file: the program's directory + "\电子琴设置.ini", built anew
// for every access.
std::string SettingsFilePath(Program& program);
std::string ReadSetting(Program& program, std::string_view section, std::string_view key,
                        std::string_view defaultText);
// Many values from one reading of the file (see
// SettingsStorePort::ReadProfileStrings).
std::vector<std::string> ReadSettings(Program& program, std::span<const ProfileRead> reads);
bool WriteSetting(Program& program, std::string_view section, std::string_view key,
                  std::string_view value);

// Writes the values in order as one replacement of the file (see
// SettingsStorePort::WriteProfileStrings).
bool WriteSettings(Program& program, std::span<const ProfileWrite> writes);

// Fills the settings, the key rows and their held flags from the file.
void LoadSettings(Program& program);
// Writes the 37 keys the program changes while it runs, as one replacement
// of the file.
void SaveSettings(Program& program);

}  // namespace oriwen
