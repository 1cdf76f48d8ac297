#include "platform/linux/session_platform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <cstdlib>

namespace oriwen::linux_shell {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool WaylandPluginInstalled() {
  QStringList dirs = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(QLatin1Char(':'));
  dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& dir : dirs) {
    if (dir.isEmpty()) continue;
    QDir platforms(dir + QStringLiteral("/platforms"));
    if (!platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ChooseQtPlatform(const std::vector<std::string>& toolkitArguments) {
  for (const std::string& a : toolkitArguments) {
    if (a == "-platform" || a == "--platform" || a == "-display") return {};
  }
  if (Set("QT_QPA_PLATFORM") || Set("DISPLAY") || !Set("WAYLAND_DISPLAY")) return {};
  if (!WaylandPluginInstalled()) {
    return "WAYLAND_DISPLAY is set but Qt's Wayland platform is not installed "
           "(Debian: apt install qt6-wayland; scripts/run.sh installs it), and DISPLAY is not "
           "set for XWayland";
  }
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  return {};
}

}  // namespace oriwen::linux_shell
