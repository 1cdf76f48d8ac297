#pragma once
// Every port of the headless platform, one double per header, and the
// platform that bundles them for one program.
#include "platform/headless/effect_text.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_glass.h"
#include "platform/headless/headless_glyphs.h"
#include "platform/headless/headless_hooks.h"
#include "platform/headless/headless_messages.h"
#include "platform/headless/headless_midi.h"
#include "platform/headless/headless_midi_out.h"
#include "platform/headless/headless_process.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/headless_store.h"
#include "platform/headless/headless_timers.h"
#include "platform/headless/headless_windows.h"
#include "platform/headless/machine.h"
#include "platform/headless/temporary_directory.h"
#include "platform/ports.h"

namespace oriwen::headless {

// One program's machine-side: every port, in memory (the settings store on
// real files in the program directory).
class Platform {
 public:
  Platform(Machine& machine, EffectSink sink);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  Ports ports();

  Machine& machine;
  EffectSink sink;
  HeadlessWindows windows;
  HeadlessTimers timers;
  HeadlessMidi midi;
  HeadlessStore store;
  HeadlessProcess process;
  HeadlessMessages messages;
  HeadlessHooks hooks;
  HeadlessGlass glass;
  HeadlessGlyphs glyphs;
  HeadlessSound sound;
  HeadlessMidiOut midiOut;
  HeadlessTakes takes;
  HeadlessDesktop desktop;
};

}  // namespace oriwen::headless
