#include "platform/common/save_names.h"

#include <random>

namespace oriwen::save_names {
namespace {

constexpr std::string_view kTemporaryMark = ".oriwen-save.";

std::string TemporaryPrefix(std::string_view fileName) {
  std::string prefix;
  prefix.reserve(fileName.size() + kTemporaryMark.size() + 1);
  prefix += '.';
  prefix.append(fileName);
  prefix.append(kTemporaryMark);
  return prefix;
}

}  // namespace

std::string TemporaryName(std::string_view fileName, unsigned long processId) {
  static std::mt19937_64 random{std::random_device{}()};
  std::string name = TemporaryPrefix(fileName);
  name += std::to_string(processId);
  name += '.';
  name += std::to_string(random() % 1000000000000ULL);
  return name;
}

std::optional<unsigned long> TemporaryOwner(std::string_view entryName, std::string_view fileName) {
  std::string prefix = TemporaryPrefix(fileName);
  if (!entryName.starts_with(prefix)) return std::nullopt;
  std::string_view rest = entryName.substr(prefix.size());
  std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return std::nullopt;
  unsigned long id = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (i == dot) continue;
    if (c < '0' || c > '9') return std::nullopt;
    if (i < dot) {
      if (id > 100000000UL) return std::nullopt;
      id = id * 10 + static_cast<unsigned long>(c - '0');
    }
  }
  return id;
}

std::string Utf8Name(const std::filesystem::path& p) {
  std::u8string name = p.filename().u8string();
  return std::string(name.begin(), name.end());
}

std::filesystem::path InDirectory(const std::filesystem::path& dir, std::string_view name) {
  return dir / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace oriwen::save_names
