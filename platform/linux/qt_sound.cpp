// The desktop's beep, and WAVs handed to the program's own audio output.
#include "platform/linux/qt_sound.h"

#include <QApplication>

namespace oriwen::linux_shell {

void QtSound::Beep() { QApplication::beep(); }

void QtSound::PlayWav(std::span<const std::uint8_t> wav) {
  if (play) play(wav);
}

}  // namespace oriwen::linux_shell
