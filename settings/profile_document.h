#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oriwen::profile {

// The text of an INI file in its own code page (bytes), read and changed
// the way the Windows private-profile functions do it:
// - section and key names match without regard to ASCII case (the second
//   byte of a double-byte GBK character is never case-folded);
// - only the first section of a name counts: a later section with the same
//   name is neither read nor written, and the first such key in it wins;
// - blanks around names and values are ignored, and one pair of matching
//   quotes around a value is removed; lines starting with ";" are comments;
// - a line ends at the next LF; when no LF follows, at the next CR (so
//   files with CR-only line ends read line by line);
// - a UTF-8 byte-order mark at the start is not part of the first line; it
//   says that the names and values of the file are UTF-8 rather than GBK.

enum class Encoding { Gbk, Utf8 };

// The code page of the file's names and values: UTF-8 when it starts with
// the UTF-8 mark, GBK otherwise.
Encoding EncodingOf(std::string_view text);

// The value of section/key, or nothing when the file has none. Names are in
// the file's code page.
std::optional<std::string> Find(std::string_view text, std::string_view section,
                                std::string_view key);

// A section and key to look up, in the file's code page.
struct Name {
  std::string_view section;
  std::string_view key;
};

// The values of many keys, as Find gives each, from one reading of the text.
std::vector<std::optional<std::string>> FindAll(std::string_view text, std::span<const Name> names);

// Whether a name or value can be written and read back unchanged: no line
// breaks, no "]" in a section name, no "=" in a key name, names not empty.
bool CanWrite(std::string_view section, std::string_view key, std::string_view value);

// The text with section/key set to value. An existing key changes in place;
// a new key goes after the last line of its section, a new section at the
// end of the file. Every other line stays as it was, the mark too. New lines
// end the way the file's lines end there (CR LF, LF or CR; CR LF for a file
// without breaks), so that no existing line changes its meaning.
std::string Write(std::string_view text, std::string_view section, std::string_view key,
                  std::string_view value);

// One value to write, in the file's code page.
struct Entry {
  std::string section;
  std::string key;
  std::string value;
};

// The text after writing every entry in order, as successive Write calls
// would leave it; entries that CanWrite refuses are left out. The text is
// read and written once, however many entries there are.
std::string WriteAll(std::string_view text, std::span<const Entry> entries);

// Cuts a value to at most maxBytes bytes without splitting a GBK character.
std::string TruncateGbk(std::string value, std::size_t maxBytes);

}  // namespace oriwen::profile
