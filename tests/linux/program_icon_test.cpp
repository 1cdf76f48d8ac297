// The window's compiled-in icon and oriwen.png, which the desktop's menu
// shows, are one picture.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/linux/program_icon.h"

namespace oriwen::linux_shell {
namespace {

TEST(ProgramWindowIcon, IsThePictureOfTheInstalledIcon) {
  const QImage installed = QImage(QStringLiteral(ORIWEN_ICON_PNG)).convertToFormat(QImage::Format_ARGB32);
  const QImage compiled = ProgramWindowIconImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(installed.isNull()) << ORIWEN_ICON_PNG;
  ASSERT_EQ(compiled.size(), installed.size());
  for (int y = 0; y < installed.height(); ++y) {
    for (int x = 0; x < installed.width(); ++x) {
      ASSERT_EQ(compiled.pixel(x, y), installed.pixel(x, y)) << "at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace oriwen::linux_shell
