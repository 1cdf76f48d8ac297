#include "platform/linux/sound_notice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

namespace oriwen::linux_shell {

void TellWhenSoundGoes(EmbeddedSynth& synth, QtWindows& windows) {
  synth.onOutputAvailability = [&windows](bool available, const std::string& why) {
    // On the output's thread: the line at once, the tip on the user-interface thread.
    if (available) {
      std::fputs("oriwen: sound output back\n", stderr);
    } else {
      std::fprintf(stderr, "oriwen: no sound output: %s; connecting again when it returns\n",
                   why.c_str());
    }
    std::fflush(stderr);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&windows, available] { windows.SetTrayNotice(available ? "" : kNoSoundNotice); },
        Qt::QueuedConnection);
  };
}

}  // namespace oriwen::linux_shell
