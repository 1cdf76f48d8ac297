#include "recorder/recorder.h"

#include <utility>

namespace oriwen {

void RecordMessage(RecorderState& recorder, TimedMessage message) {
  recorder.recent.Push(message);
  FoldProgram(recorder.programs, message.message);
  if (recorder.recording) {
    recorder.take.messages.push_back({message.ms - recorder.startMs, message.message});
  }
}

void StartRecording(RecorderState& recorder, std::uint32_t nowMs) {
  if (recorder.recording) return;
  recorder.recording = true;
  recorder.startMs = nowMs;
  recorder.take = Take{};
  recorder.take.programs = recorder.programs;
  recorder.take.messages.reserve(kTakeRoom);
}

Take StopRecording(RecorderState& recorder, std::uint32_t nowMs) {
  if (!recorder.recording) return Take{};
  recorder.recording = false;
  Take take = std::exchange(recorder.take, Take{});
  take.endMs = nowMs - recorder.startMs;
  return take;
}

Take RecentTake(const RecorderState& recorder, std::uint32_t nowMs) {
  return recorder.recent.RecentTake(nowMs);
}

}  // namespace oriwen
