#pragma once
#include <cstdint>

#include "recorder/recorder_state.h"
#include "recorder/take.h"

namespace oriwen {

// The room a recording keeps ahead of the player: made when it starts and
// made again by the recording timer (kRecordingTimerMs), so that keeping a
// message never allocates. 8192 messages are well over a minute of the
// fastest playing; the timer comes every second.
inline constexpr std::size_t kTakeRoomAhead = 2 * MessageChunks::kChunkMessages;
inline constexpr int kRecordingTimerMs = 1000;

// One message sent to the MIDI outputs, at the program's clock in ms: kept
// in the last ten minutes and, while recording, in the take.
void RecordMessage(RecorderState& recorder, TimedMessage message);

// The recording timer's tick: room made for the messages to come.
void KeepRoomInTake(RecorderState& recorder);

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
