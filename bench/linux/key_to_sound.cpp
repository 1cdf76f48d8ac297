// Key to sound on the sound server: presses a key in the focused window with
// XTest and times the first sample of its note as the PipeWire server hands
// it on, on a sink's monitor.
//
//   oriwen-key-to-sound SINK COUNT [KEY]
//
// For each of COUNT presses: waits until the sink has been silent (below
// -60 dBFS) for 300 ms, presses KEY (default "a"), and takes the time just
// before the event is sent; a capture stream on SINK's monitor stamps each
// sample with the start of the graph cycle that brought it (the server's
// monotonic clock) plus its place in the period. The first sample above
// -60 dBFS after the press ends the measurement. Then the key is let go and
// Control_L pressed and let go (the program releases every note on it).
// Prints one line per key ("key-to-sound US") and a summary line with the
// median and the 95th percentile; exits 1 when no key was heard.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kThreshold = 0.001f;  // -60 dBFS
constexpr std::int64_t kMs = 1'000'000;

std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Capture {
  pw_stream* stream = nullptr;
  spa_hook listener{};
  std::uint32_t rate = 48000;
  std::atomic<std::int64_t> lastSound{0};  // cycle time of the last sample heard
  std::atomic<bool> armed{false};
  std::atomic<std::int64_t> onset{0};  // the first sample heard once armed
  std::atomic<bool> running{false};
};

void OnParamChanged(void* data, std::uint32_t id, const spa_pod* param) {
  auto* c = static_cast<Capture*>(data);
  if (!param || id != SPA_PARAM_Format) return;
  spa_audio_info_raw info{};
  if (spa_format_audio_raw_parse(param, &info) >= 0 && info.rate != 0) c->rate = info.rate;
}

void OnProcess(void* data) {
  auto* c = static_cast<Capture*>(data);
  pw_buffer* b = pw_stream_dequeue_buffer(c->stream);
  if (!b) return;
  c->running.store(true);
  pw_time time{};
  pw_stream_get_time_n(c->stream, &time, sizeof time);
  spa_data& d = b->buffer->datas[0];
  if (d.data && d.chunk) {
    const auto* samples =
        reinterpret_cast<const float*>(static_cast<const std::uint8_t*>(d.data) + d.chunk->offset);
    const auto count = static_cast<std::uint32_t>(d.chunk->size / sizeof(float));
    for (std::uint32_t i = 0; i < count; ++i) {
      if (std::fabs(samples[i]) < kThreshold) continue;
      // Two channels: sample i is in frame i / 2.
      std::int64_t at = time.now + static_cast<std::int64_t>(i / 2) * 1'000'000'000 / c->rate;
      if (c->armed.exchange(false)) c->onset.store(at);
      // Heard until the end of this period.
      c->lastSound.store(time.now + static_cast<std::int64_t>(count / 2) * 1'000'000'000 / c->rate);
      break;
    }
  }
  pw_stream_queue_buffer(c->stream, b);
}

void Key(Display* display, const char* name, bool down) {
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SINK COUNT [KEY]\n", argv[0]);
    return 2;
  }
  const std::string sink = argv[1];
  const int count = std::atoi(argv[2]);
  const char* key = argc > 3 ? argv[3] : "a";
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "the X server has no XTest\n");
    return 2;
  }

  pw_init(&argc, &argv);
  pw_thread_loop* loop = pw_thread_loop_new("key-to-sound", nullptr);
  pw_context* context = pw_context_new(pw_thread_loop_get_loop(loop),
                                       pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr), 0);
  pw_core* core = context ? pw_context_connect(context, nullptr, 0) : nullptr;
  if (!core) {
    std::fprintf(stderr, "no PipeWire server\n");
    return 2;
  }
  Capture capture;
  static const pw_stream_events events = [] {
    pw_stream_events e{};
    e.version = PW_VERSION_STREAM_EVENTS;
    e.param_changed = &OnParamChanged;
    e.process = &OnProcess;
    return e;
  }();
  pw_thread_loop_lock(loop);
  // A large latency of its own, so that the graph's quantum stays what the
  // player asks for (ORIWEN_CAPTURE_LATENCY, e.g. 128/48000, asks for another).
  const char* latency = std::getenv("ORIWEN_CAPTURE_LATENCY");
  if (!latency || !*latency) latency = "2048/48000";
  capture.stream = pw_stream_new(
      core, "key-to-sound",
      pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                        PW_KEY_STREAM_CAPTURE_SINK, "true", PW_KEY_TARGET_OBJECT, sink.c_str(),
                        PW_KEY_NODE_LATENCY, latency, nullptr));
  pw_stream_add_listener(capture.stream, &capture.listener, &events, &capture);
  std::uint8_t buffer[1024];
  spa_pod_builder builder{};
  spa_pod_builder_init(&builder, buffer, sizeof buffer);
  spa_audio_info_raw info{};
  info.format = SPA_AUDIO_FORMAT_F32;
  info.channels = 2;
  info.position[0] = SPA_AUDIO_CHANNEL_FL;
  info.position[1] = SPA_AUDIO_CHANNEL_FR;
  const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
  pw_stream_connect(capture.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
                    static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT |
                                                 PW_STREAM_FLAG_MAP_BUFFERS |
                                                 PW_STREAM_FLAG_RT_PROCESS),
                    params, 1);
  pw_thread_loop_unlock(loop);
  pw_thread_loop_start(loop);
  for (int i = 0; i < 500 && !capture.running.load(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!capture.running.load()) {
    std::fprintf(stderr, "the capture of %s does not run\n", sink.c_str());
    return 2;
  }

  std::vector<double> delays;
  for (int n = 0; n < count; ++n) {
    // Silence first: 300 ms without a sample above the threshold.
    std::int64_t waitUntil = NowNs() + 10'000 * kMs;
    while (NowNs() - capture.lastSound.load() < 300 * kMs && NowNs() < waitUntil) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    capture.onset.store(0);
    capture.armed.store(true);
    std::int64_t pressed = NowNs();
    Key(display, key, true);
    std::int64_t deadline = pressed + 1000 * kMs;
    while (capture.onset.load() == 0 && NowNs() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    capture.armed.store(false);
    if (std::int64_t onset = capture.onset.load(); onset != 0) {
      double us = static_cast<double>(onset - pressed) / 1000.0;
      delays.push_back(us);
      std::printf("key-to-sound %.0f\n", us);
      std::fflush(stdout);
    } else {
      std::printf("key-to-sound none\n");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Key(display, key, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Key(display, "Control_L", true);
    Key(display, "Control_L", false);
  }
  pw_thread_loop_stop(loop);
  pw_stream_destroy(capture.stream);
  pw_core_disconnect(core);
  pw_context_destroy(context);
  pw_thread_loop_destroy(loop);
  XCloseDisplay(display);
  if (delays.empty()) {
    std::printf("key-to-sound: no key heard\n");
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  std::printf("key-to-sound: %zu of %d keys heard, median %.0f us, p95 %.0f us\n", delays.size(),
              count, delays[(delays.size() - 1) / 2],
              delays[static_cast<std::size_t>(static_cast<double>(delays.size() - 1) * 0.95)]);
  return 0;
}
