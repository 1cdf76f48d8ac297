#include "settings/profile_document.h"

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
  std::string out(text);
  for (const Entry& e : entries) {
    if (CanWrite(e.section, e.key, e.value)) out = Write(out, e.section, e.key, e.value);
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
