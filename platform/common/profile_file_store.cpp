// The settings store's rules shared by both systems; the file operations
// are in profile_file_store_posix.cpp and profile_file_store_win32.cpp.
#include "platform/common/profile_file_store.h"

#include <algorithm>

#include "platform/common/gbk_codec.h"
#include "platform/common/save_names.h"
#include "settings/profile_document.h"

namespace oriwen {
namespace fs = std::filesystem;

bool IsSaveTemporary(std::string_view entryName, std::string_view fileName) {
  return save_names::TemporaryOwner(entryName, fileName).has_value();
}

fs::path ProfileFileStore::NativePath(std::string_view path) {
  std::string native(path);
#ifndef _WIN32
  if (std::size_t last = native.rfind('\\'); last != std::string::npos) native[last] = '/';
#endif
  return fs::path(std::u8string(native.begin(), native.end()));
}

std::string SaveCopyName(std::string_view fileName) {
  std::string name = ".";
  name.append(fileName);
  name.append(".oriwen-copy");
  return name;
}

std::optional<std::string> ReadFileBytes(const fs::path& file) {
  try {
    FileRead read = ReadSettingsFile(file);
    if (read.outcome != ReadOutcome::Read) return std::nullopt;
    return std::move(read.bytes);
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

// Text in the core's UTF-8 to the file's code page, and back.
std::string ToFile(std::string_view utf8, profile::Encoding encoding) {
  return encoding == profile::Encoding::Utf8 ? std::string(utf8) : Utf8ToGbk(utf8);
}

}  // namespace

std::string ProfileFileStore::ReadProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultText, std::string_view path,
                                                int bufferSize) {
  try {
    ProfileRead one{std::string(section), std::string(key), std::string(defaultText)};
    return ReadProfileStrings(std::span<const ProfileRead>(&one, 1), path, bufferSize).front();
  } catch (...) {
    return {};
  }
}

std::vector<std::string> ProfileFileStore::ReadProfileStrings(std::span<const ProfileRead> reads,
                                                              std::string_view path,
                                                              int bufferSize) {
  std::size_t limit = bufferSize > 0 ? static_cast<std::size_t>(bufferSize - 1) : 0;
  auto orDefault = [limit](const ProfileRead& read) {
    try {
      return GbkToUtf8(profile::TruncateGbk(Utf8ToGbk(read.defaultText), limit));
    } catch (...) {
      return std::string();
    }
  };
  std::vector<std::string> values;
  values.reserve(reads.size());
  try {
    fs::path native = NativePath(path);
    RestoreOnFirstUse(native);
    FileRead file = ReadSettingsFile(native);
    std::vector<std::optional<std::string>> found(reads.size());
    if (file.outcome == ReadOutcome::Read) {
      auto encoding = profile::EncodingOf(file.bytes);
      std::vector<std::string> names;  // in the file's code page: sections, then keys
      names.reserve(2 * reads.size());
      for (const ProfileRead& r : reads) names.push_back(ToFile(r.section, encoding));
      for (const ProfileRead& r : reads) names.push_back(ToFile(r.key, encoding));
      std::vector<profile::Name> lookups;
      lookups.reserve(reads.size());
      for (std::size_t i = 0; i < reads.size(); ++i) {
        lookups.push_back({names[i], names[reads.size() + i]});
      }
      found = profile::FindAll(file.bytes, lookups);
      if (encoding == profile::Encoding::Utf8) {
        for (auto& value : found) {
          if (value) value = Utf8ToGbk(*value);
        }
      }
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
      values.push_back(found[i] ? GbkToUtf8(profile::TruncateGbk(std::move(*found[i]), limit))
                                : orDefault(reads[i]));
    }
  } catch (...) {
    values.clear();
    for (const ProfileRead& r : reads) values.push_back(orDefault(r));
  }
  return values;
}

std::vector<bool> ProfileFileStore::WriteEach(std::span<const ProfileWrite> writes,
                                              std::string_view path) {
  std::vector<bool> written(writes.size(), false);
  try {
    fs::path file = NativePath(path);
    RestoreOnFirstUse(file);
    FileRead current = ReadSettingsFile(file);
    if (current.outcome == ReadOutcome::TooLarge) {
      Failed(file, std::string(save_reason::kTooLarge));
      return written;
    }
    if (current.outcome == ReadOutcome::Unreadable) {
      Failed(file, std::string(save_reason::kUnreadable));
      return written;
    }
    auto encoding = profile::EncodingOf(current.bytes);
    std::vector<profile::Entry> entries;
    std::vector<std::size_t> accepted;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      profile::Entry e{ToFile(writes[i].section, encoding), ToFile(writes[i].key, encoding),
                       ToFile(writes[i].value, encoding)};
      if (!profile::CanWrite(e.section, e.key, e.value)) continue;
      entries.push_back(std::move(e));
      accepted.push_back(i);
    }
    if (entries.empty()) return written;
    std::string text = profile::WriteAll(current.bytes, entries);
    if (text.size() > kMaxSettingsFileBytes) {
      // The loader would refuse the file from then on, and every setting in
      // it would be lost: the file stays as it is.
      Failed(file, std::string(save_reason::kTooLarge));
      return written;
    }
    std::string why;
    if (!ReplaceFileAtomically(file, text, &why)) {
      Failed(file, std::move(why));
      return written;
    }
    for (std::size_t i : accepted) written[i] = true;
  } catch (...) {
    std::fill(written.begin(), written.end(), false);
    Failed(NativePath(path), "写入失败");
  }
  return written;
}

bool ProfileFileStore::WriteProfileStrings(std::span<const ProfileWrite> writes,
                                           std::string_view path) {
  std::vector<bool> written = WriteEach(writes, path);
  return std::find(written.begin(), written.end(), false) == written.end();
}

bool ProfileFileStore::WriteProfileString(std::string_view section, std::string_view key,
                                          std::string_view value, std::string_view path) {
  try {
    ProfileWrite one{std::string(section), std::string(key), std::string(value)};
    return WriteEach(std::span<const ProfileWrite>(&one, 1), path).front();
  } catch (...) {
    return false;
  }
}

std::optional<std::string> ProfileFileStore::ReadWholeFile(std::string_view path) {
  try {
    return ReadFileBytes(NativePath(path));
  } catch (...) {
    return std::nullopt;
  }
}

std::vector<WriteFailure> ProfileFileStore::TakeWriteFailures() {
  std::vector<WriteFailure> taken = std::move(failures_);
  failures_.clear();
  if (failureEcho) {
    for (const WriteFailure& f : taken) {
      std::fprintf(failureEcho, "oriwen: settings not saved to %s: %s\n", f.path.c_str(),
                   f.reason.c_str());
    }
  }
  return taken;
}

void ProfileFileStore::RestoreOnFirstUse(const fs::path& file) {
  if (std::find(restored_.begin(), restored_.end(), file) != restored_.end()) return;
  restored_.push_back(file);
  RestoreInterruptedSave(file);
}

void ProfileFileStore::Failed(const fs::path& file, std::string reason) {
  std::u8string name = file.u8string();
  WriteFailure failure{std::string(name.begin(), name.end()), std::move(reason)};
  for (const WriteFailure& f : failures_) {
    if (f.path == failure.path && f.reason == failure.reason) return;
  }
  failures_.push_back(std::move(failure));
}

std::string ProfileFileStore::TextFromFileBytes(std::string_view bytes) { return GbkToUtf8(bytes); }

}  // namespace oriwen
