#include "note_engine/instrument_catalogue.h"

#include <list>

#include "app/program.h"
#include "note_engine/instrument_names.h"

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

void EnsureInstrumentCatalogue(Program& p) {
  if (!p.instruments.entries.empty()) return;
  std::string path =
      p.ports.process.ProgramDirectory() + "\\" + std::string(kInstrumentTranslationFileName);
  std::string text;
  if (auto bytes = p.ports.store.ReadWholeFile(path)) {
    // CR LF never occurs inside a double-byte GBK character: the lines are
    // the same before and after the conversion.
    text = p.ports.store.TextFromFileBytes(*bytes);
  }
  p.instruments.entries = CatalogueFromText(text);
}

void FillInstrumentLists(Program& p, WindowId window, std::span<const std::string_view> lists) {
  for (std::string_view list : lists) {
    p.ports.windows.SetItems(window, list, p.instruments.entries);
  }
}

}  // namespace oriwen
