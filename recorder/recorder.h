#pragma once
#include <cstdint>

#include "recorder/recorder_state.h"
#include "recorder/take.h"

namespace oriwen {

// Room for this many messages is made when a recording starts, so that
// keeping them allocates nothing until a take grows past it (some twenty
// minutes of fast playing); beyond that the room doubles.
inline constexpr std::size_t kTakeRoom = 65536;

// One message sent to the MIDI outputs, at the program's clock in ms: kept
// in the last ten minutes and, while recording, in the take.
void RecordMessage(RecorderState& recorder, TimedMessage message);

// A recording from now on, starting with the instruments of the moment.
// Starting while recording changes nothing.
void StartRecording(RecorderState& recorder, std::uint32_t nowMs);
// The take recorded since the start, ending now; notes still sounding are
// closed at the end. Empty (no notes) when not recording or nothing was
// played.
Take StopRecording(RecorderState& recorder, std::uint32_t nowMs);

// What was just played (see RecentRing::RecentTake).
Take RecentTake(const RecorderState& recorder, std::uint32_t nowMs);

}  // namespace oriwen
