// The program's windows on Qt: creating and destroying them, their place,
// size and background, the notification-area icon, balloon tips, the hot
// key and the window in front.
#include "platform/linux/qt_windows.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/linux/qt_parts.h"
#include "platform/linux/studio_menu.h"
#include "platform/linux/x11_frame_extents.h"

namespace oriwen::linux_shell {

namespace {

// The program's icon in the notification area: a small keyboard.
QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(40, 90, 160));
  QPainter painter(&pixmap);
  painter.fillRect(3, 8, 26, 18, Qt::white);
  painter.setPen(QColor(40, 90, 160));
  for (int x = 6; x < 29; x += 5) painter.drawLine(x, 8, x, 25);
  for (int x = 5; x < 27; x += 5) painter.fillRect(x, 8, 3, 10, Qt::black);
  return QIcon(pixmap);
}

}  // namespace

QtWindows::QtWindows(LinuxHooks& hooks)
    : hooks_(hooks), router_(std::make_unique<MouseRouter>(*this)) {}

QtWindows::~QtWindows() {
  for (auto& [id, record] : windows_) {
    record.widget->Detach();
    delete record.widget;
  }
}

QtWindows::Record* QtWindows::Find(WindowId window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const QtWindows::Record* QtWindows::Find(WindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

QtWindows::ControlRecord* QtWindows::FindControl(WindowId window, std::string_view control) {
  Record* r = Find(window);
  if (!r) return nullptr;
  for (ControlRecord& c : r->controls) {
    if (c.layout.name == control) return &c;
  }
  return nullptr;
}

const QtWindows::ControlRecord* QtWindows::FindControl(WindowId window,
                                                       std::string_view control) const {
  return const_cast<QtWindows*>(this)->FindControl(window, control);
}

ShellWindow* QtWindows::Widget(WindowId window) const {
  const Record* r = Find(window);
  return r ? r->widget : nullptr;
}

QWidget* QtWindows::Control(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  return c ? c->widget : nullptr;
}

WindowId QtWindows::CreateFromLayout(const WindowLayout& layout, WindowId owner, bool modal) {
  WindowId id = next_++;
  Record& record = windows_[id];
  record.widget = new ShellWindow(*this, id, Widget(owner));
  record.widget->setObjectName(QStr(layout.name));
  record.widget->setWindowTitle(QStr(layout.title));
  if (modal && Widget(owner)) record.widget->setWindowModality(Qt::WindowModal);
  // Without a frame yet, the laid-out size is the client's.
  record.widget->resize(layout.width, layout.height);
  record.widget->MarkSizeReported();
  record.background = FromQColor(record.widget->palette().color(QPalette::Window));
  Watch(record.widget, id, "");
  for (const ControlSpec& laidOut : layout.controls) {
    ControlRecord control;
    control.layout = laidOut;
    control.text = std::string(laidOut.text);
    control.visible = (laidOut.flags & kControlHidden) == 0;
    control.enabled = (laidOut.flags & kControlDisabled) == 0;
    control.widget = CreateControl(id, record.widget, laidOut);
    record.controls.push_back(std::move(control));
  }
  if ((layout.flags & kWindowMain) && !Exists(main_)) {
    main_ = id;
    // The main window's buttons offer the studio menu on a right click, so
    // that a desktop without a notification area has it too.
    for (ControlRecord& c : record.controls) {
      bool button =
          c.layout.kind == ControlKind::PushButton || c.layout.kind == ControlKind::ToggleButton;
      if (!button || !c.widget) continue;
      c.widget->setContextMenuPolicy(Qt::CustomContextMenu);
      QWidget* widget = c.widget;
      QObject::connect(widget, &QWidget::customContextMenuRequested, [this, widget](QPoint at) {
        if (program_) ShowStudioMenu(*program_, widget->mapToGlobal(at));
      });
    }
  }
  return id;
}

void QtWindows::Destroy(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  Record& record = it->second;
  if (window == MainWindow() && snapping_ && program_) {
    // The window's procedure chain hears of its end, as on Windows.
    OnMainWindowMessage(*program_, {MainWindowMessageKind::Destroy});
  }
  record.widget->Detach();
  if (QWidget* grabber = QWidget::mouseGrabber(); grabber && record.widget->isAncestorOf(grabber)) {
    grabber->releaseMouse();
  }
  std::erase_if(owners_, [window](const auto& entry) { return entry.second.first == window; });
  if (record.tray) record.tray->hide();
  record.widget->hide();
  // Later: the window may be destroyed from inside one of its own events.
  record.widget->deleteLater();
  windows_.erase(it);
}

bool QtWindows::Exists(WindowId window) const { return Find(window) != nullptr; }

void QtWindows::Show(WindowId window) {
  if (ShellWindow* w = Widget(window)) {
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
  }
}

void QtWindows::Hide(WindowId window) {
  if (ShellWindow* w = Widget(window)) w->hide();
}

bool QtWindows::Visible(WindowId window) const {
  ShellWindow* w = Widget(window);
  return w && w->isVisible();
}

void QtWindows::BringToFront(WindowId window) {
  if (ShellWindow* w = Widget(window); w && w->isVisible()) {
    w->raise();
    w->activateWindow();
  }
}

QMargins QtWindows::FrameMargins(WindowId window) const {
  const Record* r = Find(window);
  if (!r) return {};
  ShellWindow* w = r->widget;
  const QRect frame = w->frameGeometry();
  const QRect client = w->geometry();
  if (frame != client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
  }
  // No frame yet: placed by the frame it is about to get, as on Windows,
  // where a window has its frame from its creation. The answer depends on
  // whether the window may be sized (a sizing handle).
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  auto& toBe = const_cast<Record*>(r)->frameToBe;
  const bool fixed = w->minimumSize() == w->maximumSize();
  if (!toBe.asked || toBe.fixed != fixed) {
    toBe.asked = true;
    toBe.fixed = fixed;
    toBe.margins = {};
    std::optional<FrameExtents> e = RequestFrameExtents(w->winId(), 100);
    if (e) {
      // The window manager counts screen pixels; the program's places are
      // in Qt's units, larger on a scaled screen. A part of a unit counts
      // whole, so that the frame never ends up past the place it was given.
      const qreal ratio = std::max<qreal>(1, w->devicePixelRatioF());
      auto units = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
      toBe.margins = {units(e->left), units(e->top), units(e->right), units(e->bottom)};
    }
  }
  return toBe.margins;
}

Rect QtWindows::OuterRect(WindowId window) const {
  ShellWindow* w = Widget(window);
  if (!w) return {};
  const QMargins m = FrameMargins(window);
  const QPoint client = w->geometry().topLeft();
  const QSize size = w->ProgramSize();
  return {client.x() - m.left(), client.y() - m.top(), client.x() + size.width() + m.right(),
          client.y() + size.height() + m.bottom()};
}

Size QtWindows::ClientSize(WindowId window) const {
  ShellWindow* w = Widget(window);
  if (!w) return {};
  const QSize client = w->ProgramSize();
  return {client.width(), client.height()};
}

void QtWindows::SetOuterRect(WindowId window, Rect rect) {
  ShellWindow* w = Widget(window);
  if (!w) return;
  // The frame as the window manager drew it, or will draw it (none
  // without a window manager).
  const QMargins m = FrameMargins(window);
  int left = m.left();
  int top = m.top();
  int right = m.right();
  int bottom = m.bottom();
  // The program's own sizes are never limited by what the user may do.
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QRect wanted(rect.left + left, rect.top + top, std::max(0, rect.Width() - left - right),
               std::max(0, rect.Height() - top - bottom));
  if (window == MainWindow()) programClient_ = wanted;  // not a move by the user
  w->setGeometry(wanted);
  if (w->isVisible()) w->ExpectSize(w->size());
  if (Record* r = Find(window)) ApplySizeLimits(*r);
  // Qt defers the resize event of a hidden window to its showing; the core
  // hears of the new size before this call returns, once.
  w->ReportSizeIfChanged();
}

void QtWindows::ApplySizeLimits(Record& r) {
  if (!r.sizingSet) return;
  QSize size = r.widget->ProgramSize();
  if (r.sizing == UserSizing::None) {
    r.widget->setFixedSize(size);
  } else {
    // The window manager keeps the frame's drags within the widths the
    // program allows; a width of 0 leaves that side open.
    const WidthRange& widths = r.sizingWidths;
    r.widget->setMinimumSize(std::max(1, widths.narrowest), size.height());
    r.widget->setMaximumSize(widths.widest > 0 ? widths.widest : QWIDGETSIZE_MAX, size.height());
  }
}

void QtWindows::SetUserSizing(WindowId window, UserSizing sizing, WidthRange widths) {
  Record* r = Find(window);
  if (!r) return;
  r->sizing = sizing;
  r->sizingWidths = widths;
  r->sizingSet = true;
  ApplySizeLimits(*r);
}

Size QtWindows::ScreenSize() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect r = screen->geometry();
  return {r.width(), r.height()};
}

int QtWindows::PixelScale(WindowId window) const {
  ShellWindow* w = Widget(window);
  const qreal ratio = w ? w->devicePixelRatioF() : qApp->devicePixelRatio();
  return std::max(1, qRound(ratio));
}

void QtWindows::SetBackground(WindowId window, Colour colour) {
  Record* r = Find(window);
  if (!r) return;
  r->background = colour;
  QPalette palette = r->widget->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  r->widget->setPalette(palette);
  r->widget->setAutoFillBackground(true);
}

Colour QtWindows::Background(WindowId window) const {
  const Record* r = Find(window);
  return r ? r->background : 0;
}

std::optional<Rect> QtWindows::PublishedWorkArea() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return ToRect(screen->availableGeometry());
}

Point QtWindows::CursorPosition() const {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void QtWindows::ShowBalloon(WindowId window, Point screen, std::string_view text) {
  QToolTip::showText(QPoint(screen.x, screen.y), QStr(text), Widget(window));
}

void QtWindows::SetTrayIconShown(WindowId window, bool shown) {
  Record* r = Find(window);
  if (!r || r->trayShown == shown) return;
  r->trayShown = shown;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    // The state is kept, so that the program behaves the same without one.
    if (shown && !trayWarned_) {
      std::fputs("oriwen: this desktop has no notification area; the icon is not shown\n", stderr);
      trayWarned_ = true;
    }
    return;
  }
  if (!r->tray) {
    r->tray = std::make_unique<QSystemTrayIcon>(ProgramIcon());
    for (const ControlRecord& c : r->controls) {
      if (c.layout.kind == ControlKind::TrayIcon) r->tray->setToolTip(TrayTip(QStr(c.text)));
    }
    QObject::connect(r->tray.get(), &QSystemTrayIcon::activated,
                     [this, window](QSystemTrayIcon::ActivationReason reason) {
                       if (!program_) return;
                       OnTrayIcon(*program_, window,
                                  reason == QSystemTrayIcon::Trigger ? TrayIconEvent::LeftButtonUp
                                                                     : TrayIconEvent::Other);
                     });
    // A right click opens the studio menu, filled afresh each time.
    r->trayMenu = std::make_unique<QMenu>();
    QMenu* menu = r->trayMenu.get();
    QObject::connect(menu, &QMenu::aboutToShow, [this, menu] {
      if (program_) FillStudioMenu(*menu, *program_);
    });
    r->tray->setContextMenu(menu);
  }
  r->tray->setVisible(shown);
}

QString QtWindows::TrayTip(const QString& text) const {
  return trayNotice_.empty() ? text : text + QStringLiteral("\n") + QStr(trayNotice_);
}

void QtWindows::SetTrayNotice(const std::string& notice) {
  trayNotice_ = notice;
  for (auto& [id, r] : windows_) {
    if (!r.tray) continue;
    for (const ControlRecord& c : r.controls) {
      if (c.layout.kind == ControlKind::TrayIcon) r.tray->setToolTip(TrayTip(QStr(c.text)));
    }
  }
}

bool QtWindows::ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                               bool warning) {
  Record* r = Find(window);
  if (!r || !r->trayShown || !r->tray || !r->tray->isVisible() ||
      !QSystemTrayIcon::supportsMessages()) {
    return false;
  }
  r->tray->showMessage(QStr(title), QStr(text),
                       warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
  return true;
}

bool QtWindows::TrayIconShown(WindowId window) const {
  const Record* r = Find(window);
  return r && r->trayShown;
}

bool QtWindows::TrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtWindows::Minimize(WindowId window) {
  if (ShellWindow* w = Widget(window)) w->showMinimized();
}

bool QtWindows::Minimized(WindowId window) const {
  ShellWindow* w = Widget(window);
  return w && w->isMinimized();
}

bool QtWindows::RegisterHotKey(WindowId /*window*/, int id, int modifiers, int virtualKey) {
  // The global hot key is a key grab of keyboard capture, below Qt.
  return onRegisterHotKey && onRegisterHotKey(id, modifiers, virtualKey);
}

WindowId QtWindows::ForegroundWindow() const {
  QWidget* active = QApplication::activeWindow();
  if (!active) return kNoWindow;
  for (const auto& [id, record] : windows_) {
    if (record.widget == active) return id;
  }
  return kNoWindow;
}

}  // namespace oriwen::linux_shell
