#pragma once
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>

namespace oriwen::linux_shell {

// The hot key where the window system lets no program grab keys (Wayland):
// bound through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts on the session bus), which may
// ask the user to confirm it or let them choose another key. Where the
// desktop offers no such portal, standard error says so once.
class GlobalShortcutsPortal : public QObject {
  Q_OBJECT

 public:
  // Asks for the shortcut (Windows MOD_ bits and virtual-key code) and calls
  // `activated` each time the desktop reports it pressed. Returns at once;
  // the portal answers later.
  void Bind(int modifiers, int virtualKey, std::function<void()> activated);

 private slots:
  void OnSessionCreated(uint response, const QVariantMap& results);
  void OnBound(uint response, const QVariantMap& results);
  void OnActivated(const QDBusMessage& message);

 private:
  // Calls a portal method that answers with a Request object's Response
  // signal, handed to `slot`.
  void Request(const QString& method, QList<QVariant> arguments, const char* slot);
  void NoPortal(const QString& why);

  QString trigger_;
  QString session_;
  std::function<void()> activated_;
  int requests_ = 0;
  bool told_ = false;
};

// The portal's name of a key combination ("ALT+LOGO+v"); empty for a key it
// has no name for.
QString PortalTrigger(int modifiers, int virtualKey);

}  // namespace oriwen::linux_shell
