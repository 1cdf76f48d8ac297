#include "platform/linux/global_shortcuts_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <cstdio>
#include <utility>

namespace oriwen::linux_shell {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kShortcutId = QStringLiteral("show-hide");

// One entry of BindShortcuts' a(sa{sv}).
struct Shortcut {
  QString id;
  QVariantMap properties;
};

}  // namespace
}  // namespace oriwen::linux_shell

Q_DECLARE_METATYPE(oriwen::linux_shell::Shortcut)

namespace oriwen::linux_shell {
namespace {

QDBusArgument& operator<<(QDBusArgument& out, const Shortcut& s) {
  out.beginStructure();
  out << s.id << s.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Shortcut& s) {
  in.beginStructure();
  in >> s.id >> s.properties;
  in.endStructure();
  return in;
}

QString RequestPath(const QString& token) {
  QString sender = QDBusConnection::sessionBus().baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

}  // namespace

QString PortalTrigger(int modifiers, int virtualKey) {
  QString key;
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    key = QChar(virtualKey).toLower();
  } else if (virtualKey >= 0x70 && virtualKey <= 0x7B) {
    key = QStringLiteral("F%1").arg(virtualKey - 0x6F);
  } else {
    return {};
  }
  QString trigger;
  if (modifiers & 2) trigger += QStringLiteral("CTRL+");
  if (modifiers & 1) trigger += QStringLiteral("ALT+");
  if (modifiers & 4) trigger += QStringLiteral("SHIFT+");
  if (modifiers & 8) trigger += QStringLiteral("LOGO+");
  return trigger + key;
}

void GlobalShortcutsPortal::Bind(int modifiers, int virtualKey, std::function<void()> activated) {
  activated_ = std::move(activated);
  trigger_ = PortalTrigger(modifiers, virtualKey);
  qDBusRegisterMetaType<Shortcut>();
  qDBusRegisterMetaType<QList<Shortcut>>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    NoPortal(QStringLiteral("no session bus"));
    return;
  }
  // Whether the portal is there at all, without waiting for it.
  QDBusMessage ask = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  ask << kInterface << QStringLiteral("version");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError()) {
          NoPortal(reply.error().message());
          return;
        }
        QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                              QStringLiteral("Activated"), this,
                                              SLOT(OnActivated(QDBusMessage)));
        QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("oriwen")}};
        Request(QStringLiteral("CreateSession"), {options},
                SLOT(OnSessionCreated(uint, QVariantMap)));
      });
}

void GlobalShortcutsPortal::Request(const QString& method, QList<QVariant> arguments,
                                    const char* slot) {
  QString token = QStringLiteral("oriwen%1").arg(++requests_);
  // Listening before asking: the answer may come before the call returns.
  QDBusConnection::sessionBus().connect(kService, RequestPath(token),
                                        QStringLiteral("org.freedesktop.portal.Request"),
                                        QStringLiteral("Response"), this, slot);
  QVariantMap options = arguments.takeLast().toMap();
  options.insert(QStringLiteral("handle_token"), token);
  arguments.append(options);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                   [this, method](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     if (w->isError())
                       NoPortal(method + QStringLiteral(": ") + w->error().message());
                   });
}

void GlobalShortcutsPortal::OnSessionCreated(uint response, const QVariantMap& results) {
  QVariant handle = results.value(QStringLiteral("session_handle"));
  session_ = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                 ? qvariant_cast<QDBusObjectPath>(handle).path()
                 : handle.toString();
  if (response != 0 || session_.isEmpty()) {
    NoPortal(QStringLiteral("the desktop refused a shortcuts session"));
    return;
  }
  QVariantMap properties{{QStringLiteral("description"), QStringLiteral("显示或隐藏电子琴窗口")}};
  if (!trigger_.isEmpty()) properties.insert(QStringLiteral("preferred_trigger"), trigger_);
  QList<Shortcut> shortcuts{{kShortcutId, properties}};
  Request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts),
           QString(), QVariantMap()},
          SLOT(OnBound(uint, QVariantMap)));
}

void GlobalShortcutsPortal::OnBound(uint response, const QVariantMap& /*results*/) {
  if (response != 0) NoPortal(QStringLiteral("the desktop did not bind it"));
}

void GlobalShortcutsPortal::OnActivated(const QDBusMessage& message) {
  QList<QVariant> args = message.arguments();
  if (args.size() < 2) return;
  if (qvariant_cast<QDBusObjectPath>(args[0]).path() != session_) return;
  if (args[1].toString() == kShortcutId && activated_) activated_();
}

void GlobalShortcutsPortal::NoPortal(const QString& why) {
  if (std::exchange(told_, true)) return;
  std::fprintf(stderr,
               "oriwen: the hot key %s is not available: the desktop offers no global shortcuts "
               "portal (%s); the notification-area icon brings back a hidden window\n",
               qPrintable(trigger_.isEmpty() ? QStringLiteral("(none)") : trigger_),
               qPrintable(why));
}

}  // namespace oriwen::linux_shell
