#include "input/key_name_table.h"

#include "platform/message_box_port.h"
#include "platform/process_port.h"
#include "settings/number_text.h"

namespace oriwen {
namespace {

// Every key that may stand in a row, in the order the table has always had.
constexpr std::string_view kText =
    "-13|REnt \r\n"
    "8|退格 \r\n"
    "9|Tab  \r\n"
    "13|LEnt \r\n"
    "19|PsBk \r\n"
    "20|CpLk \r\n"
    "27|Esc  \r\n"
    "33|PgUp \r\n"
    "34|PgDn \r\n"
    "35|End  \r\n"
    "46|Del  \r\n"
    "36|Home \r\n"
    "37|←   \r\n"
    "38|↑   \r\n"
    "39|→   \r\n"
    "40|↓   \r\n"
    "44|Prnt \r\n"
    "45|Ins  \r\n"
    "48|０   \r\n"
    "49|１   \r\n"
    "50|２   \r\n"
    "51|３   \r\n"
    "52|４   \r\n"
    "53|５   \r\n"
    "54|６   \r\n"
    "55|７   \r\n"
    "56|８   \r\n"
    "57|９   \r\n"
    "65|Ａ   \r\n"
    "66|Ｂ   \r\n"
    "67|Ｃ   \r\n"
    "68|Ｄ   \r\n"
    "69|Ｅ   \r\n"
    "70|Ｆ   \r\n"
    "71|Ｇ   \r\n"
    "72|Ｈ   \r\n"
    "73|Ｉ   \r\n"
    "74|Ｊ   \r\n"
    "75|Ｋ   \r\n"
    "76|Ｌ   \r\n"
    "77|Ｍ   \r\n"
    "78|Ｎ   \r\n"
    "79|Ｏ   \r\n"
    "80|Ｐ   \r\n"
    "81|Ｑ   \r\n"
    "82|Ｒ   \r\n"
    "83|Ｓ   \r\n"
    "84|Ｔ   \r\n"
    "85|Ｕ   \r\n"
    "86|Ｖ   \r\n"
    "87|Ｗ   \r\n"
    "88|Ｘ   \r\n"
    "89|Ｙ   \r\n"
    "90|Ｚ   \r\n"
    "96|Num0 \r\n"
    "97|Num1 \r\n"
    "98|Num2 \r\n"
    "99|Num3 \r\n"
    "100|Num4 \r\n"
    "101|Num5 \r\n"
    "102|Num6 \r\n"
    "103|Num7 \r\n"
    "104|Num8 \r\n"
    "105|Num9 \r\n"
    "106|Num* \r\n"
    "107|Num+ \r\n"
    "109|Num-\r\n"
    "110|NmDel\r\n"
    "111|Num/ \r\n"
    "112|F1   \r\n"
    "113|F2   \r\n"
    "114|F3   \r\n"
    "115|F4   \r\n"
    "116|F5   \r\n"
    "117|F6   \r\n"
    "118|F7   \r\n"
    "119|F8   \r\n"
    "120|F9   \r\n"
    "121|F10  \r\n"
    "122|F11  \r\n"
    "123|F12  \r\n"
    "144|NmLk \r\n"
    "145|ScLk \r\n"
    "186|：   \r\n"
    "187|＝   \r\n"
    "188|＜   \r\n"
    "189|－   \r\n"
    "190|＞   \r\n"
    "191|？   \r\n"
    "192|～   \r\n"
    "219|｛   \r\n"
    "220|＼   \r\n"
    "221|｝   \r\n"
    "222|＂   ";

constexpr std::string_view kDamagedText = "程序已损坏，请重新安装！";

}  // namespace

std::string_view KeyNameTableText() { return kText; }

int DisplayCells(std::string_view text) {
  int cells = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cells += c < 0x80 ? 1 : 2;
    i += length;
  }
  return cells;
}

std::optional<std::vector<KeyNameEntry>> ParseKeyNameTable(std::string_view text) {
  std::vector<KeyNameEntry> table;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    // The code before the first bar, the label up to a second bar; a line
    // without a label is damage.
    std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view label = line.substr(bar + 1);
    label = label.substr(0, label.find('|'));
    if (label.empty()) return std::nullopt;
    table.push_back({TextToInteger(line.substr(0, bar)), std::string(label)});
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return table;
}

bool EnsureKeyNameTable(KeyNames& names, MessageBoxPort& messages, ProcessPort& process,
                        WindowId owner) {
  if (!names.entries.empty()) return true;
  auto table = ParseKeyNameTable(kText);
  if (!table) {
    messages.ShowMessageBox(owner, kDamagedText, "错误", MessageButtons::Ok,
                            MessageIcon::Exclamation);
    process.EndProcess(0);
    return false;
  }
  names.entries = std::move(*table);
  return true;
}

const KeyNameEntry* FindKeyName(const KeyNames& names, std::int32_t code) {
  for (const KeyNameEntry& entry : names.entries) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

std::string RowLabelText(const KeyNames& names, std::span<const std::int32_t> codes) {
  std::string text;
  for (std::int32_t code : codes) {
    if (const KeyNameEntry* entry = FindKeyName(names, code)) {
      text += entry->label;
    } else {
      std::string shown = "(" + std::to_string(code) + ")";
      while (DisplayCells(shown) < 5) shown += ' ';
      text += shown;
    }
  }
  return text;
}

void RefreshRowLabelLines(KeyNames& names, const std::array<std::vector<std::int32_t>, 5>& rows) {
  for (std::size_t r = 0; r < 5; ++r) names.rowLabelLines[r] = RowLabelText(names, rows[r]);
}

}  // namespace oriwen
