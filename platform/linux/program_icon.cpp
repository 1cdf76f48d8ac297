#include "platform/linux/program_icon.h"

#include <QPixmap>

namespace oriwen::linux_shell {

namespace {

// 32 x 32 in the four colours of oriwen.png: three white keys and two black
// ones in a dark frame, on blue.
const char* const kIcon[] = {
    "32 32 4 1",
    ". c #2070C0",
    "a c #303030",
    "b c #202020",
    "# c #FFFFFF",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "....aaaaabbbbbbaabbbbbbaaaaa....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a####bbbbbb##bbbbbb####a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....a#######a#######a######a....",
    "....aaaaaaaaaaaaaaaaaaaaaaaa....",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................"
};

}  // namespace

QImage ProgramWindowIconImage() { return QImage(kIcon); }

QIcon ProgramWindowIcon() { return QIcon(QPixmap::fromImage(ProgramWindowIconImage())); }

}  // namespace oriwen::linux_shell
