// The synthesizer as a PipeWire playback stream. The stream asks the graph
// for a small quantum (node.latency) and is filled in the process callback
// straight from the synthesizer, so nothing is buffered on our side beyond
// the quantum the server runs. Pausing deactivates the stream: PipeWire then
// stops scheduling it and none of our threads wakes up.
#include "platform/linux/audio_output.h"

#ifdef ORIWEN_HAVE_PIPEWIRE

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace oriwen::linux_shell {
namespace {

constexpr int kChannels = 2;

void InitPipeWireOnce() {
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

class PipeWireOutput : public AudioOutput {
 public:
  explicit PipeWireOutput(AudioRenderer& renderer) : renderer_(renderer) {}
  ~PipeWireOutput() override {
    if (loop_) pw_thread_loop_stop(loop_);
    if (stream_) pw_stream_destroy(stream_);
    if (core_) pw_core_disconnect(core_);
    if (context_) pw_context_destroy(context_);
    if (loop_) pw_thread_loop_destroy(loop_);
  }

  bool Open(int rate, int period, std::string& error) {
    InitPipeWireOnce();
    loop_ = pw_thread_loop_new("oriwen-pipewire", nullptr);
    if (!loop_) return Fail(error, "PipeWire: no thread loop");
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    if (!context_) return Fail(error, "PipeWire: no context");
    if (pw_thread_loop_start(loop_) < 0) return Fail(error, "PipeWire: the loop does not start");
    pw_thread_loop_lock(loop_);
    bool ok = Connect(rate, period, error);
    pw_thread_loop_unlock(loop_);
    return ok;
  }

  void Pause() override {
    pw_thread_loop_lock(loop_);
    pw_stream_set_active(stream_, false);
    pw_thread_loop_unlock(loop_);
  }
  bool Resume() override {
    pw_thread_loop_lock(loop_);
    int result = pw_stream_set_active(stream_, true);
    pw_thread_loop_unlock(loop_);
    return result >= 0;
  }

 private:
  static bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
  }

  // With the loop locked: connects and waits until the server has taken the
  // stream (or refused it).
  bool Connect(int rate, int period, std::string& error) {
    core_ = pw_context_connect(context_, nullptr, 0);
    if (!core_) return Fail(error, "no PipeWire server");
    std::string latency = std::to_string(period) + "/" + std::to_string(rate);
    pw_properties* props = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Music",
        PW_KEY_APP_NAME, "Oriwen", PW_KEY_NODE_NAME, "oriwen", PW_KEY_NODE_DESCRIPTION,
        "Oriwen synthesizer", PW_KEY_NODE_LATENCY, latency.c_str(), nullptr);
    static const pw_stream_events events = [] {
      pw_stream_events e{};
      e.version = PW_VERSION_STREAM_EVENTS;
      e.process = &PipeWireOutput::OnProcess;
      e.state_changed = &PipeWireOutput::OnStateChanged;
      return e;
    }();
    stream_ = pw_stream_new(core_, "Oriwen", props);
    if (!stream_) return Fail(error, "PipeWire: the stream cannot be created");
    pw_stream_add_listener(stream_, &listener_, &events, this);

    std::uint8_t buffer[1024];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer, sizeof buffer);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = static_cast<std::uint32_t>(rate);
    info.channels = kChannels;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    auto flags = static_cast<pw_stream_flags>(
        PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS);
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0) {
      return Fail(error, "PipeWire: the stream cannot be connected");
    }
    timespec deadline{};
    pw_thread_loop_get_time(loop_, &deadline, 3 * static_cast<std::int64_t>(SPA_NSEC_PER_SEC));
    while (state_ != PW_STREAM_STATE_PAUSED && state_ != PW_STREAM_STATE_STREAMING &&
           state_ != PW_STREAM_STATE_ERROR) {
      if (pw_thread_loop_timed_wait_full(loop_, &deadline) != 0) break;
    }
    if (state_ == PW_STREAM_STATE_ERROR) {
      error = "PipeWire refused the stream: " + streamError_;
      return false;
    }
    if (state_ != PW_STREAM_STATE_PAUSED && state_ != PW_STREAM_STATE_STREAMING) {
      return Fail(error, "PipeWire did not take the stream within 3 s");
    }
    return true;
  }

  static void OnStateChanged(void* data, pw_stream_state, pw_stream_state state,
                             const char* error) {
    auto* self = static_cast<PipeWireOutput*>(data);
    self->state_ = state;
    if (error) self->streamError_ = error;
    pw_thread_loop_signal(self->loop_, false);
  }

  static void OnProcess(void* data) {
    auto* self = static_cast<PipeWireOutput*>(data);
    pw_buffer* b = pw_stream_dequeue_buffer(self->stream_);
    if (!b) return;
    spa_data& d = b->buffer->datas[0];
    if (!d.data) {
      pw_stream_queue_buffer(self->stream_, b);
      return;
    }
    constexpr std::uint32_t stride = sizeof(float) * kChannels;
    std::uint32_t frames = d.maxsize / stride;
    if (b->requested != 0 && b->requested < frames)
      frames = static_cast<std::uint32_t>(b->requested);
    auto* out = static_cast<float*>(d.data);
    self->renderer_.Render(static_cast<int>(frames), out, out + 1, kChannels);
    d.chunk->offset = 0;
    d.chunk->stride = stride;
    d.chunk->size = frames * stride;
    pw_stream_queue_buffer(self->stream_, b);
  }

  AudioRenderer& renderer_;
  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_hook listener_{};
  pw_stream_state state_ = PW_STREAM_STATE_UNCONNECTED;
  std::string streamError_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenPipeWireOutput(AudioRenderer& renderer, int rate, int period,
                                                std::string& error) {
  auto output = std::make_unique<PipeWireOutput>(renderer);
  if (!output->Open(rate, period, error)) return nullptr;
  return output;
}

bool PipeWireBuiltIn() { return true; }

}  // namespace oriwen::linux_shell

#else

namespace oriwen::linux_shell {

std::unique_ptr<AudioOutput> OpenPipeWireOutput(AudioRenderer&, int, int, std::string& error) {
  error = "this program was built without PipeWire";
  return nullptr;
}

bool PipeWireBuiltIn() { return false; }

}  // namespace oriwen::linux_shell

#endif
