#include "note_engine/instrument_catalogue.h"

#include <list>

#include "note_engine/instrument_names.h"
#include "platform/process_port.h"
#include "platform/settings_store_port.h"
#include "platform/window_port.h"

namespace oriwen {
namespace {

std::list<std::string_view> SplitAtCrLf(std::string_view text) {
  std::list<std::string_view> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace

std::vector<std::string> CatalogueFromText(std::string_view text) {
  std::list<std::string_view> pool = SplitAtCrLf(text);
  pool.remove_if([](std::string_view line) { return line.starts_with("//"); });
  std::vector<std::string> entries;
  entries.reserve(kInstrumentCount);
  for (int n = 1; n <= kInstrumentCount; ++n) {
    std::string_view name = InstrumentName(n);
    auto line = pool.begin();
    while (line != pool.end() && line->find(name) == std::string_view::npos) ++line;
    if (line == pool.end()) {
      entries.emplace_back(name);
    } else {
      entries.emplace_back(*line);
      pool.erase(line);
    }
  }
  return entries;
}

void EnsureInstrumentCatalogue(InstrumentCatalogue& catalogue, SettingsStorePort& store,
                               ProcessPort& process) {
  if (!catalogue.entries.empty()) return;
  std::string path =
      process.ProgramDirectory() + "\\" + std::string(kInstrumentTranslationFileName);
  std::string text;
  if (auto bytes = store.ReadWholeFile(path)) {
    // CR LF never occurs inside a double-byte GBK character: the lines are
    // the same before and after the conversion.
    text = store.TextFromFileBytes(*bytes);
  }
  catalogue.entries = CatalogueFromText(text);
}

void FillInstrumentLists(const InstrumentCatalogue& catalogue, WindowPort& windows, WindowId window,
                         std::span<const std::string_view> lists) {
  for (std::string_view list : lists) windows.SetItems(window, list, catalogue.entries);
}

}  // namespace oriwen
