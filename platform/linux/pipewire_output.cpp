// The synthesizer as a PipeWire playback stream. The stream asks the graph
// for a small quantum (node.latency) and is filled in the process callback
// straight from the synthesizer, so nothing is buffered on our side beyond
// the quantum the server runs. Pausing deactivates the stream: PipeWire then
// stops scheduling it and none of our threads wakes up. When the server
// goes away, a timer on the stream's loop looks for it again every 100 ms
// and connects a new stream once it is back.
#include "platform/linux/audio_output.h"

#ifdef ORIWEN_HAVE_PIPEWIRE

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

namespace oriwen::linux_shell {
namespace {

constexpr int kChannels = 2;

void InitPipeWireOnce() {
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

class PipeWireOutput : public AudioOutput {
 public:
  PipeWireOutput(AudioRenderer& renderer, int rate, int period)
      : renderer_(renderer), rate_(rate), period_(period) {}
  ~PipeWireOutput() override {
    if (loop_) pw_thread_loop_stop(loop_);
    Disconnect();
    if (context_) pw_context_destroy(context_);
    if (loop_) pw_thread_loop_destroy(loop_);
  }
  PipeWireOutput(const PipeWireOutput&) = delete;
  PipeWireOutput& operator=(const PipeWireOutput&) = delete;

  bool Open(std::string& error) {
    InitPipeWireOnce();
    loop_ = pw_thread_loop_new("oriwen-pipewire", nullptr);
    if (!loop_) return Fail(error, "PipeWire: no thread loop");
    // The real-time client configuration, as PipeWire's own players use:
    // it loads the module that raises the thread running the process
    // callback to real-time priority where the system grants it. Without
    // it that thread is an ordinary one and misses the deadlines of a
    // small quantum whenever the machine is busy.
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_),
                              pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
    if (!context_) return Fail(error, "PipeWire: no context");
    retry_ = pw_loop_add_timer(pw_thread_loop_get_loop(loop_), &PipeWireOutput::OnRetry, this);
    if (!retry_) return Fail(error, "PipeWire: no timer");
    if (pw_thread_loop_start(loop_) < 0) return Fail(error, "PipeWire: the loop does not start");
    pw_thread_loop_lock(loop_);
    bool ok = Connect(error) && WaitForStream(error);
    opened_ = ok;
    pw_thread_loop_unlock(loop_);
    return ok;
  }

  void Pause() override {
    pw_thread_loop_lock(loop_);
    active_ = false;
    if (stream_) pw_stream_set_active(stream_, false);
    pw_thread_loop_unlock(loop_);
  }
  // While the server is gone there is nothing to resume: the stream comes
  // back active with the server.
  bool Resume() override {
    pw_thread_loop_lock(loop_);
    active_ = true;
    int result = stream_ ? pw_stream_set_active(stream_, true) : 0;
    pw_thread_loop_unlock(loop_);
    return result >= 0;
  }

 private:
  // How often a lost server is looked for.
  static constexpr std::int64_t kRetryNs = 100 * static_cast<std::int64_t>(SPA_NSEC_PER_MSEC);

  static bool Fail(std::string& error, const std::string& reason) {
    error = reason;
    return false;
  }

  // With the loop locked: connects to the server and asks for the stream,
  // without waiting for the answer.
  bool Connect(std::string& error) {
    core_ = pw_context_connect(context_, nullptr, 0);
    if (!core_) return Fail(error, std::string("no PipeWire server: ") + std::strerror(errno));
    static const pw_core_events coreEvents = [] {
      pw_core_events e{};
      e.version = PW_VERSION_CORE_EVENTS;
      e.error = &PipeWireOutput::OnCoreError;
      return e;
    }();
    // PipeWire's listener macro casts in the C way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    pw_core_add_listener(core_, &coreListener_, &coreEvents, this);
#pragma GCC diagnostic pop
    std::string latency = std::to_string(period_) + "/" + std::to_string(rate_);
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
    state_ = PW_STREAM_STATE_UNCONNECTED;
    stream_ = pw_stream_new(core_, "Oriwen", props);
    if (!stream_) return Fail(error, "PipeWire: the stream cannot be created");
    pw_stream_add_listener(stream_, &listener_, &events, this);

    std::uint8_t buffer[1024];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer, sizeof buffer);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = static_cast<std::uint32_t>(rate_);
    info.channels = kChannels;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    // No target: the session manager links the stream to the default
    // output and moves it when the default changes.
    auto flags = static_cast<pw_stream_flags>(
        PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS |
        (active_ ? 0 : PW_STREAM_FLAG_INACTIVE));
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0) {
      return Fail(error, "PipeWire: the stream cannot be connected");
    }
    return true;
  }

  // With the loop locked: waits until the server has taken the stream (or
  // refused it).
  bool WaitForStream(std::string& error) {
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

  // With the loop locked: the stream and the connection go.
  void Disconnect() {
    if (stream_) {
      spa_hook_remove(&listener_);
      pw_stream_destroy(stream_);
      stream_ = nullptr;
    }
    if (core_) {
      spa_hook_remove(&coreListener_);
      pw_core_disconnect(core_);
      core_ = nullptr;
    }
    state_ = PW_STREAM_STATE_UNCONNECTED;
  }

  // On the loop's thread: the server went away (or threw the stream out).
  // The objects are not destroyed inside their own callbacks; the retry
  // timer does it at once.
  void Lost(const std::string& why) {
    if (!lost_) {
      lost_ = true;
      if (onAvailability) onAvailability(false, why);
    }
    ArmRetry(1);
  }

  void ArmRetry(std::int64_t ns) {
    timespec value{static_cast<time_t>(ns / SPA_NSEC_PER_SEC),
                   static_cast<long>(ns % SPA_NSEC_PER_SEC)};
    pw_loop_update_timer(pw_thread_loop_get_loop(loop_), retry_, &value, nullptr, false);
  }

  static void OnRetry(void* data, std::uint64_t) {
    auto* self = static_cast<PipeWireOutput*>(data);
    self->Disconnect();
    std::string why;
    if (!self->Connect(why)) {
      self->Disconnect();
      self->ArmRetry(kRetryNs);
    }
    // Otherwise the stream's state tells whether the server took it.
  }

  static void OnCoreError(void* data, std::uint32_t id, int, int res, const char* message) {
    auto* self = static_cast<PipeWireOutput*>(data);
    if (id == PW_ID_CORE && res == -EPIPE) {
      self->Lost(std::string("the PipeWire server has gone") +
                 (message ? std::string(" (") + message + ")" : ""));
    }
  }

  static void OnStateChanged(void* data, pw_stream_state, pw_stream_state state,
                             const char* error) {
    auto* self = static_cast<PipeWireOutput*>(data);
    self->state_ = state;
    if (error) self->streamError_ = error;
    pw_thread_loop_signal(self->loop_, false);
    bool taken = state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING;
    if (taken && self->lost_) {
      self->lost_ = false;
      if (self->onAvailability) self->onAvailability(true, {});
    } else if (state == PW_STREAM_STATE_ERROR && self->opened_) {
      self->Lost("PipeWire ended the stream: " + self->streamError_);
    }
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
  int rate_;
  int period_;
  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_hook coreListener_{};
  spa_hook listener_{};
  spa_source* retry_ = nullptr;
  // The rest is kept with the loop locked (or on its thread).
  pw_stream_state state_ = PW_STREAM_STATE_UNCONNECTED;
  std::string streamError_;
  bool opened_ = false;  // the first stream was taken: later losses are retried
  bool active_ = true;   // the stream should run (false while paused)
  bool lost_ = false;    // the server is gone; the retry timer looks for it
};

}  // namespace

std::unique_ptr<AudioOutput> OpenPipeWireOutput(AudioRenderer& renderer, int rate, int period,
                                                std::string& error) {
  auto output = std::make_unique<PipeWireOutput>(renderer, rate, period);
  if (!output->Open(error)) return nullptr;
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
