// Sounds: the system beep and a WAV from memory with PlaySoundA.
#include "platform/win32/win32_sound.h"

#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

void Win32Sound::Beep() { MessageBeep(MB_OK); }

void Win32Sound::PlayWav(std::span<const std::uint8_t> wav) {
  // The data is the program's own static data: it outlives the sound.
  if (wav.empty()) {
    PlaySoundA(nullptr, nullptr, 0);
    return;
  }
  PlaySoundA(reinterpret_cast<LPCSTR>(wav.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace oriwen::win32
