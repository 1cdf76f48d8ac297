#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace oriwen {
class MessageBoxPort;
class ProcessPort;

// A key that may stand in a key row and its label: five display cells (an
// ASCII character one, a full-width or Chinese character two), blanks
// included. The one exception is the numeric pad's minus, "Num-", four cells.
struct KeyNameEntry {
  std::int32_t code = 0;
  std::string label;  // UTF-8
};

// The key names, filled on first use and kept for the run, and the five
// key rows as lines of labels (the settings window's previews show them).
struct KeyNames {
  std::vector<KeyNameEntry> entries;
  std::array<std::string, 5> rowLabelLines;
};

// The table as the program holds it: 94 lines "code|label" joined by CR LF,
// 972 bytes in code page 936.
std::string_view KeyNameTableText();

// Fills the table from its text the first time; a damaged text tells the
// user (in a message box owned by `owner`) and ends the program. False when
// it ended the program.
bool EnsureKeyNameTable(KeyNames& names, MessageBoxPort& messages, ProcessPort& process,
                        WindowId owner);
// Parses a table text; nothing when it is damaged.
std::optional<std::vector<KeyNameEntry>> ParseKeyNameTable(std::string_view text);
// The entry of a code, or none.
const KeyNameEntry* FindKeyName(const KeyNames& names, std::int32_t code);
// A row as one line of labels; a code without an entry as "(code)" padded
// to five cells.
std::string RowLabelText(const KeyNames& names, std::span<const std::int32_t> codes);
// The five rows' label lines, anew, from the filled table.
void RefreshRowLabelLines(KeyNames& names, const std::array<std::vector<std::int32_t>, 5>& rows);
// The display cells of a UTF-8 text: ASCII one, anything else two.
int DisplayCells(std::string_view text);

}  // namespace oriwen
