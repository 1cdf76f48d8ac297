#include "settings/profile_document.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oriwen::profile {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal without regard to ASCII case. In GBK both bytes of a double-byte
// character compare exactly; in UTF-8 every byte of a character is 0x80 or
// above, so folding ASCII alone is enough.
bool NamesEqual(std::string_view a, std::string_view b, Encoding encoding) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto c = static_cast<unsigned char>(a[i]);
    if (encoding == Encoding::Gbk && IsLeadByte(c) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

struct Line {
  std::size_t begin;  // first byte of the line
  std::size_t end;    // one past the last byte before the line break
  std::size_t next;   // first byte of the following line
};

// A line ends at the next LF (a CR before it is part of the break); when no
// LF follows at all, at the next CR.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  bool lfFollows = true;
  while (pos < text.size()) {
    std::size_t lf = lfFollows ? text.find('\n', pos) : std::string_view::npos;
    if (lf == std::string_view::npos) {
      lfFollows = false;
      std::size_t cr = text.find('\r', pos);
      if (cr == std::string_view::npos) {
        lines.push_back({pos, text.size(), text.size()});
        break;
      }
      lines.push_back({pos, cr, cr + 1});
      pos = cr + 1;
      continue;
    }
    std::size_t end = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
    lines.push_back({pos, end, lf + 1});
    pos = lf + 1;
  }
  return lines;
}

// The break for new lines inserted at `pos`, chosen so that every existing
// line stays a line: before the last LF a LF break (CR LF when the file's
// first LF has a CR before it); after it, where a CR alone ends lines, a CR;
// CR LF in a file without breaks.
std::string_view LineBreakAt(std::string_view text, std::size_t pos) {
  std::size_t firstLf = text.find('\n');
  std::string_view lf =
      (firstLf != std::string_view::npos && firstLf > 0 && text[firstLf - 1] == '\r') ? "\r\n"
                                                                                      : "\n";
  std::size_t lastLf = text.rfind('\n');
  if (lastLf != std::string_view::npos && pos <= lastLf) return lf;
  std::size_t tail = lastLf == std::string_view::npos ? 0 : lastLf + 1;
  if (text.find('\r', tail) != std::string_view::npos) return "\r";
  return lastLf == std::string_view::npos ? "\r\n" : lf;
}

// The section name of a header line "[name]", or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  std::size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

struct Location {
  std::optional<std::size_t> keyLine;      // index of the key's line
  std::optional<std::size_t> sectionLast;  // last non-blank line of the first matching section
};

// Only the first section of the name is looked at.
Location Locate(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                std::string_view key) {
  Encoding encoding = EncodingOf(text);
  Location where;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (auto name = SectionName(line)) {
      if (inSection) return where;  // the first section of the name ends here
      if (NamesEqual(*name, section, encoding)) {
        inSection = true;
        where.sectionLast = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(line).empty()) where.sectionLast = i;
    if (auto kv = ParseKeyLine(line); kv && NamesEqual(kv->key, key, encoding)) {
      where.keyLine = i;
      return where;
    }
  }
  return where;
}

// A name as it compares: ASCII letters folded to lower case, except the
// second byte of a double-byte GBK character (as NamesEqual compares).
std::string Folded(std::string_view name, Encoding encoding) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (encoding == Encoding::Gbk && IsLeadByte(static_cast<unsigned char>(out[i])) &&
        i + 1 < out.size()) {
      ++i;
      continue;
    }
    out[i] = FoldAscii(out[i]);
  }
  return out;
}

// A line to add after a section's last line: "key=value".
struct Added {
  std::string key;
  std::string value;
};

// The first section of a name, as Locate finds it, and what a batch of
// writes adds to it.
struct Section {
  std::size_t last = 0;                               // last non-blank line, or the header
  std::unordered_map<std::string, std::size_t> keys;  // folded key: its first line
  bool isNew = false;                                 // added at the end of the file
  std::string name;                                   // the header of a new section
  std::vector<Added> added;
  std::unordered_map<std::string, std::size_t> addedKeys;  // folded key: index in `added`
};

// The text's lines and, for each wanted section name (folded), its first
// section. Later sections of a name are not looked at, as by Locate.
struct Index {
  std::vector<Line> lines;
  std::unordered_map<std::string, Section> sections;
};

Index BuildIndex(std::string_view text, Encoding encoding,
                 const std::unordered_set<std::string>& wanted) {
  Index index;
  index.lines = SplitLines(text);
  Section* current = nullptr;
  for (std::size_t i = 0; i < index.lines.size(); ++i) {
    const Line& l = index.lines[i];
    std::string_view line = text.substr(l.begin, l.end - l.begin);
    if (auto name = SectionName(line)) {
      current = nullptr;
      std::string folded = Folded(*name, encoding);
      if (wanted.count(folded)) {
        auto [it, inserted] = index.sections.try_emplace(std::move(folded));
        if (inserted) {
          current = &it->second;
          current->last = i;
        }
      }
      continue;
    }
    if (!current) continue;
    if (!Trim(line).empty()) current->last = i;
    if (auto kv = ParseKeyLine(line)) current->keys.try_emplace(Folded(kv->key, encoding), i);
  }
  return index;
}

}  // namespace

Encoding EncodingOf(std::string_view text) {
  return text.starts_with(kUtf8Mark) ? Encoding::Utf8 : Encoding::Gbk;
}

std::optional<std::string> Find(std::string_view text, std::string_view section,
                                std::string_view key) {
  std::vector<Line> lines = SplitLines(text);
  Location where = Locate(text, lines, section, key);
  if (!where.keyLine) return std::nullopt;
  const Line& line = lines[*where.keyLine];
  auto kv = ParseKeyLine(text.substr(line.begin, line.end - line.begin));
  return std::string(Unquote(kv->value));
}

std::vector<std::optional<std::string>> FindAll(std::string_view text,
                                                std::span<const Name> names) {
  Encoding encoding = EncodingOf(text);
  std::unordered_set<std::string> wanted;
  for (const Name& n : names) wanted.insert(Folded(n.section, encoding));
  Index index = BuildIndex(text, encoding, wanted);
  std::vector<std::optional<std::string>> values;
  values.reserve(names.size());
  for (const Name& n : names) {
    std::optional<std::string> value;
    auto section = index.sections.find(Folded(n.section, encoding));
    if (section != index.sections.end()) {
      auto key = section->second.keys.find(Folded(n.key, encoding));
      if (key != section->second.keys.end()) {
        const Line& l = index.lines[key->second];
        auto kv = ParseKeyLine(text.substr(l.begin, l.end - l.begin));
        value = std::string(Unquote(kv->value));
      }
    }
    values.push_back(std::move(value));
  }
  return values;
}

bool CanWrite(std::string_view section, std::string_view key, std::string_view value) {
  auto hasBreak = [](std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
  };
  if (hasBreak(section) || hasBreak(key) || hasBreak(value)) return false;
  std::string_view trimmedSection = Trim(section);
  std::string_view trimmedKey = Trim(key);
  if (trimmedSection.empty() || trimmedKey.empty()) return false;
  if (trimmedSection != section || trimmedKey != key) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[') {
    return false;
  }
  return true;
}

std::string Write(std::string_view text, std::string_view section, std::string_view key,
                  std::string_view value) {
  std::vector<Line> lines = SplitLines(text);
  Location where = Locate(text, lines, section, key);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (where.keyLine) {
    const Line& line = lines[*where.keyLine];
    std::string_view old = text.substr(line.begin, line.end - line.begin);
    std::string_view oldKey = ParseKeyLine(old)->key;
    out.append(text.substr(0, line.begin));
    out.append(oldKey).append("=").append(value);
    out.append(text.substr(line.end));
    return out;
  }
  if (where.sectionLast) {
    const Line& last = lines[*where.sectionLast];
    std::string_view lineBreak = LineBreakAt(text, last.next);
    out.append(text.substr(0, last.next));
    if (last.next == last.end) out.append(lineBreak);  // last line of the file had no break
    out.append(key).append("=").append(value).append(lineBreak);
    out.append(text.substr(last.next));
    return out;
  }
  std::string_view lineBreak = LineBreakAt(text, text.size());
  out.append(text);
  if (!lines.empty() && lines.back().next == lines.back().end) out.append(lineBreak);
  out.append("[").append(section).append("]").append(lineBreak);
  out.append(key).append("=").append(value).append(lineBreak);
  return out;
}

std::string WriteAll(std::string_view text, std::span<const Entry> entries) {
  Encoding encoding = EncodingOf(text);
  std::unordered_set<std::string> wanted;
  for (const Entry& e : entries) wanted.insert(Folded(e.section, encoding));
  Index index = BuildIndex(text, encoding, wanted);

  // Where each entry goes, in order: an existing key's line takes the value;
  // a new key goes after its section's last line (after the keys added
  // before it); a new section goes at the end of the file.
  std::unordered_map<std::size_t, std::string_view> replaced;  // line: its new value
  std::vector<Section*> newSections;
  std::size_t extra = 0;
  for (const Entry& e : entries) {
    if (!CanWrite(e.section, e.key, e.value)) continue;
    auto [it, inserted] = index.sections.try_emplace(Folded(e.section, encoding));
    Section& section = it->second;
    if (inserted) {
      section.isNew = true;
      section.name = e.section;
      newSections.push_back(&section);
      extra += e.section.size() + 4;
    }
    std::string key = Folded(e.key, encoding);
    if (auto line = section.keys.find(key); line != section.keys.end()) {
      replaced[line->second] = e.value;
    } else if (auto added = section.addedKeys.find(key); added != section.addedKeys.end()) {
      section.added[added->second].value = e.value;
    } else {
      section.addedKeys.emplace(std::move(key), section.added.size());
      section.added.push_back({e.key, e.value});
    }
    extra += e.key.size() + e.value.size() + 3;
  }
  std::unordered_map<std::size_t, const Section*> addsAfter;  // a section's last line: the section
  for (const auto& [name, section] : index.sections) {
    if (!section.isNew && !section.added.empty()) addsAfter[section.last] = &section;
  }

  const std::vector<Line>& lines = index.lines;
  std::string out;
  out.reserve(text.size() + extra);
  out.append(text.substr(0, lines.empty() ? text.size() : lines.front().begin));  // the mark
  bool endsWithBreak = lines.empty() || lines.back().next != lines.back().end;
  auto appendAdded = [&out](const Section& section, std::string_view lineBreak) {
    for (const Added& a : section.added) {
      out.append(a.key).append("=").append(a.value).append(lineBreak);
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    std::string_view line = text.substr(l.begin, l.end - l.begin);
    if (auto value = replaced.find(i); value != replaced.end()) {
      out.append(ParseKeyLine(line)->key).append("=").append(value->second);
    } else {
      out.append(line);
    }
    out.append(text.substr(l.end, l.next - l.end));
    if (auto section = addsAfter.find(i); section != addsAfter.end()) {
      std::string_view lineBreak = LineBreakAt(text, l.next);
      if (l.next == l.end) {  // the last line of the file had no break
        out.append(lineBreak);
        endsWithBreak = true;
      }
      appendAdded(*section->second, lineBreak);
    }
  }
  if (!newSections.empty()) {
    std::string_view lineBreak = LineBreakAt(text, text.size());
    if (!endsWithBreak) out.append(lineBreak);
    for (const Section* section : newSections) {
      out.append("[").append(section->name).append("]").append(lineBreak);
      appendAdded(*section, lineBreak);
    }
  }
  return out;
}

std::string TruncateGbk(std::string value, std::size_t maxBytes) {
  if (value.size() <= maxBytes) return value;
  std::size_t keep = 0;
  while (keep < maxBytes) {
    std::size_t width = IsLeadByte(static_cast<unsigned char>(value[keep])) ? 2 : 1;
    if (keep + width > maxBytes) break;
    keep += width;
  }
  value.resize(keep);
  return value;
}

}  // namespace oriwen::profile
