#pragma once
// The program's icon, for its windows: the picture of oriwen.png (which the
// desktop's menu shows), compiled in so that showing it reads no file and
// loads no image plug-in.
#include <QIcon>
#include <QImage>

namespace oriwen::linux_shell {

QImage ProgramWindowIconImage();
QIcon ProgramWindowIcon();

}  // namespace oriwen::linux_shell
