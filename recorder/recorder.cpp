#include "recorder/recorder.h"

namespace oriwen {

void RecordMessage(RecorderState& recorder, TimedMessage message) {
  recorder.recent.Push(message);
  FoldProgram(recorder.programs, message.message);
  if (recorder.recording) {
    recorder.take.Push({message.ms - recorder.startMs, message.message});
  }
}

void StartRecording(RecorderState& recorder, std::uint32_t nowMs) {
  if (recorder.recording) return;
  recorder.recording = true;
  recorder.startMs = nowMs;
  recorder.takePrograms = recorder.programs;
  recorder.take.Clear();
  recorder.take.MakeRoom(kTakeRoomAhead);
}

void KeepRoomInTake(RecorderState& recorder) {
  if (recorder.recording) recorder.take.MakeRoom(kTakeRoomAhead);
}

Take StopRecording(RecorderState& recorder, std::uint32_t nowMs) {
  if (!recorder.recording) return Take{};
  recorder.recording = false;
  Take take;
  take.programs = recorder.takePrograms;
  take.messages = recorder.take.Messages();
  take.endMs = nowMs - recorder.startMs;
  recorder.take.Clear();
  return take;
}

Take RecentTake(const RecorderState& recorder, std::uint32_t nowMs) {
  return recorder.recent.RecentTake(nowMs);
}

}  // namespace oriwen
