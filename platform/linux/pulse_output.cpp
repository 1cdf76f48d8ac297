// The synthesizer as a PulseAudio playback stream (also PipeWire's Pulse
// service). The stream asks for periods x period frames of buffering with
// the server's latency adjusted to it, and is filled in the write callback
// straight from the synthesizer. Pausing corks the stream: the server stops
// asking for sound and none of our threads wakes up; uncorking takes one
// message to the server, far less than opening a stream again.
#include "platform/linux/audio_output.h"

#ifdef ORIWEN_HAVE_PULSE

#include <pulse/pulseaudio.h>

#include <cstdint>

namespace oriwen::linux_shell {
namespace {

constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = sizeof(float) * kChannels;

class PulseOutput : public AudioOutput {
 public:
  explicit PulseOutput(AudioRenderer& renderer) : renderer_(renderer) {}
  ~PulseOutput() override {
    if (loop_) pa_threaded_mainloop_stop(loop_);
    if (stream_) {
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
    if (context_) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_) pa_threaded_mainloop_free(loop_);
  }

  bool Open(int rate, int period, int periods, std::string& error) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return Fail(error, "PulseAudio: no main loop");
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Oriwen");
    if (!context_) return Fail(error, "PulseAudio: no context");
    pa_context_set_state_callback(context_, &PulseOutput::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      return Fail(error, "no PulseAudio server");
    }
    if (pa_threaded_mainloop_start(loop_) < 0) return Fail(error, "PulseAudio: no loop thread");
    pa_threaded_mainloop_lock(loop_);
    bool ok = Connect(rate, period, periods, error);
    pa_threaded_mainloop_unlock(loop_);
    return ok;
  }

  void Pause() override { Cork(1); }
  std::string Granted() const override { return granted_; }
  bool Resume() override { return Cork(0); }

 private:
  static bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
  }

  bool Cork(int cork) {
    pa_threaded_mainloop_lock(loop_);
    pa_operation* op = pa_stream_cork(stream_, cork, nullptr, nullptr);
    if (op) pa_operation_unref(op);
    pa_threaded_mainloop_unlock(loop_);
    return op != nullptr;
  }

  // With the loop locked.
  bool Connect(int rate, int period, int periods, std::string& error) {
    for (;;) {
      pa_context_state_t state = pa_context_get_state(context_);
      if (state == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(state)) return Fail(error, "no PulseAudio server");
      pa_threaded_mainloop_wait(loop_);
    }
    pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(rate), kChannels};
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    stream_ = pa_stream_new_with_proplist(context_, "Oriwen", &format, nullptr, props);
    pa_proplist_free(props);
    if (!stream_) return Fail(error, "PulseAudio: the stream cannot be created");
    pa_stream_set_state_callback(stream_, &PulseOutput::OnStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseOutput::OnWrite, this);
    auto bytes = [](int frames) { return static_cast<std::uint32_t>(frames) * kFrameBytes; };
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(bytes(period * periods));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(bytes(period));
    attr.fragsize = static_cast<std::uint32_t>(-1);
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
      return Fail(error, "PulseAudio: the stream cannot be connected");
    }
    for (;;) {
      pa_stream_state_t state = pa_stream_get_state(stream_);
      if (state == PA_STREAM_READY) {
        if (const pa_buffer_attr* got = pa_stream_get_buffer_attr(stream_)) {
          granted_ = "buffer " + std::to_string(got->tlength / kFrameBytes) +
                     " frames, requests of " + std::to_string(got->minreq / kFrameBytes);
        }
        return true;
      }
      if (!PA_STREAM_IS_GOOD(state)) return Fail(error, "PulseAudio refused the stream");
      pa_threaded_mainloop_wait(loop_);
    }
  }

  static void OnContextState(pa_context*, void* data) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(data)->loop_, 0);
  }
  static void OnStreamState(pa_stream*, void* data) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(data)->loop_, 0);
  }
  static void OnWrite(pa_stream* stream, std::size_t bytes, void* data) {
    auto* self = static_cast<PulseOutput*>(data);
    void* buffer = nullptr;
    if (pa_stream_begin_write(stream, &buffer, &bytes) < 0 || !buffer) return;
    std::size_t frames = bytes / kFrameBytes;
    auto* out = static_cast<float*>(buffer);
    self->renderer_.Render(static_cast<int>(frames), out, out + 1, kChannels);
    pa_stream_write(stream, buffer, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
  }

  AudioRenderer& renderer_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::string granted_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenPulseOutput(AudioRenderer& renderer, int rate, int period,
                                             int periods, std::string& error) {
  auto output = std::make_unique<PulseOutput>(renderer);
  if (!output->Open(rate, period, periods, error)) return nullptr;
  return output;
}

bool PulseBuiltIn() { return true; }

}  // namespace oriwen::linux_shell

#else

namespace oriwen::linux_shell {

std::unique_ptr<AudioOutput> OpenPulseOutput(AudioRenderer&, int, int, int, std::string& error) {
  error = "this program was built without PulseAudio";
  return nullptr;
}

bool PulseBuiltIn() { return false; }

}  // namespace oriwen::linux_shell

#endif
