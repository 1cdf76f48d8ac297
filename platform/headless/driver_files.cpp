// The driver's commands on files and on the settings the program holds.
#include <filesystem>
#include <sstream>

#include "platform/common/gbk_codec.h"
#include "platform/headless/driver.h"
#include "settings/settings_fields.h"

namespace oriwen::headless {
namespace {

// "\r", "\n", "\t" and "\\" escapes of write-file.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::span<const Driver::Command> Driver::FileCommands() {
  static const Command kCommands[] = {
      {"write-file", false, &Driver::WriteFile},
      {"file", false, &Driver::PrintFile},
      {"settings", true, &Driver::PrintSettings},
      {"rows", true, &Driver::PrintRows},
  };
  return kCommands;
}

std::string Driver::ResolvePath(const std::string& name) {
  if (!tempDirectory_ && machine_.programDirectory.empty()) {
    tempDirectory_ = std::make_unique<TemporaryDirectory>();
  }
  std::filesystem::path p(name);
  if (p.is_absolute()) return name;
  std::string dir = machine_.programDirectory;
  if (dir.empty() && tempDirectory_) dir = tempDirectory_->path();
  return dir + "/" + name;
}

bool Driver::PrintFile(const Args& a) {
  const std::string& name = a.text;
  auto bytes = ReadFileBytes(ProfileFileStore::NativePath(ResolvePath(name)));
  if (!bytes) {
    Emit("file " + name + " missing");
    return true;
  }
  Emit("file " + name + " size=" + std::to_string(bytes->size()));
  Emit("file-bytes " + HexBytes(*bytes));
  std::istringstream lines(GbkToUtf8(*bytes));
  std::string l;
  while (std::getline(lines, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    Emit("file-line " + l);
  }
  return true;
}

bool Driver::WriteFile(const Args& a) {
  auto space = a.text.find(' ');
  std::string name = a.text.substr(0, space);
  if (name.empty()) return Fail(a, "a file name is needed");
  std::string text = space == std::string::npos ? "" : Unescape(a.text.substr(space + 1));
  auto path = ProfileFileStore::NativePath(ResolvePath(name));
  bool ok = ReplaceFileAtomically(path, Utf8ToGbk(text));
  Emit("wrote " + name + (ok ? "" : " failed"));
  return ok;
}

bool Driver::PrintSettings(const Args& /*a*/) {
  Emit("settings " + DescribeSettings(program_->settings) +
       " isWindows6OrLater=" + (program_->isWindows6OrLater ? "1" : "0"));
  return true;
}

bool Driver::PrintRows(const Args& /*a*/) {
  for (std::size_t r = 0; r < 5; ++r) {
    std::string t;
    for (std::size_t i = 0; i < program_->rows.keys[r].size(); ++i) {
      t += (i ? "," : "") + std::to_string(program_->rows.keys[r][i]);
    }
    Emit("row " + std::to_string(r + 1) + " " + t);
  }
  return true;
}

}  // namespace oriwen::headless
