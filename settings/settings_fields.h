#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace oriwen {

// The table names the record's fields by member pointers, which need only
// the record's name: a file that reads the table without touching a field
// does not depend on the record's layout.
struct Settings;

// How a field's text in the file becomes its value.
enum class FieldKind {
  Integer,     // the leading number, truncated
  Boolean,     // 1 when the leading number is 1, else 0; written "1" or "0"
  ExactOne,    // 1 only for the exact text "1" (琴键打开了); written as a boolean
  IntegerRow,  // five integers, keys "1".."5" of the section
  BooleanRow,  // five booleans, keys "1".."5" of the section
};

// One field of the settings record and its place in the settings file.
struct SettingsField {
  std::string_view name;     // the record's field name
  std::string_view section;  // file section
  std::string_view key;      // file key; empty for the row kinds (keys "1".."5")
  // Default text when the key is missing: one per row for the row kinds,
  // else the first. Empty for keyboardScroll, whose default is the laid-out
  // width of the full keyboard picture.
  std::array<std::string_view, 5> defaults;
  FieldKind kind;
  std::int32_t Settings::*scalar;              // the scalar kinds
  std::array<std::int32_t, 5> Settings::*row;  // the row kinds
  int loadStep;                                // order of reading in LoadSettings
  int saveStep;                                // order of writing in SaveSettings; 0: never saved
};

// Every field of the record, in the record's order.
std::span<const SettingsField> SettingsFields();

// The key of row r (0-based) in the row sections: "1".."5".
std::string_view RowKey(std::size_t r);

// The record as text, every field in the record's order, separated by one
// space: "rowEnabled=1,1,1,1,1 rowMayRaise=... tonic=5" (rows joined by ",").
std::string DescribeSettings(const Settings& settings);

}  // namespace oriwen
