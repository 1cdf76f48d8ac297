#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace oriwen {
class ProcessPort;
class SettingsStorePort;
class WindowPort;

inline constexpr std::string_view kInstrumentTranslationFileName = "乐器名翻译.txt";

// What the instrument lists show: one text per instrument of the MIDI
// component, entry n - 1 for instrument n. An entry is a whole line of the
// translation file beside the program, or the instrument's English name.
// Built once per run, on first use.
struct InstrumentCatalogue {
  std::vector<std::string> entries;
};

// The catalogue from a translation file's text (UTF-8): lines end at CR LF
// only; a line that starts with "//" is a comment; each instrument takes the
// first remaining line that holds its exact name, and that line then serves
// no later instrument.
std::vector<std::string> CatalogueFromText(std::string_view text);

// Reads the translation file beside the program and builds the catalogue,
// unless it is built.
void EnsureInstrumentCatalogue(InstrumentCatalogue& catalogue, SettingsStorePort& store,
                               ProcessPort& process);

// Puts the catalogue's entries, in order, into each of the combo boxes.
void FillInstrumentLists(const InstrumentCatalogue& catalogue, WindowPort& windows, WindowId window,
                         std::span<const std::string_view> lists);

}  // namespace oriwen
