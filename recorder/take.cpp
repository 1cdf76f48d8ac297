#include "recorder/take.h"

#include <algorithm>

namespace oriwen {

bool Take::HasNotes() const {
  return std::any_of(messages.begin(), messages.end(),
                     [](const TimedMessage& m) { return IsNoteOn(m.message); });
}

std::string ChannelTrackName(int channel) {
  switch (channel) {
    case 1: return "一排";
    case 2: return "二排";
    case 3: return "三排";
    case 4: return "四排";
    case 5: return "五排";
    case 6: return "虚拟琴键";
    default: return "通道 " + std::to_string(channel + 1);
  }
}

}  // namespace oriwen
