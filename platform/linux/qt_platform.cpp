#include "platform/linux/qt_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/linux/studio_menu.h"
#include "platform/linux/x11_pointer.h"

namespace oriwen::linux_shell {
namespace {

QString QStr(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

Colour FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// The font of controls laid out as monospaced: Latin one cell, CJK two.
QFont MonospaceFont(const QFont& base) {
  QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(base.pixelSize() > 0 ? base.pixelSize() : 12);
  return font;
}

QFont FontOf(const FontSpec& wanted) {
  QFont font(QStr(wanted.family));
  font.setPixelSize(std::max(1, wanted.pixelSize));
  font.setBold(wanted.bold);
  return font;
}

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

// With ORIWEN_TICK_TIMING set, each timer tick that makes a canvas repaint
// prints the time from the tick's start to the end of that repaint.
struct TickTiming {
  bool on = std::getenv("ORIWEN_TICK_TIMING") != nullptr;
  bool pending = false;
  std::string timer;
  std::chrono::steady_clock::time_point start;
};

TickTiming& Timing() {
  static TickTiming timing;
  return timing;
}

}  // namespace

// Canvases

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::ShowImage(QImage image) {
  image_ = std::move(image);
  update();
}

void CanvasWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, image_);
  if (TickTiming& t = Timing(); t.pending) {
    t.pending = false;
    auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t.start);
    std::fprintf(stderr, "oriwen: tick-paint %s %.1f us\n", t.timer.c_str(), us.count());
  }
}

void MonospaceLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  const int step = std::max(1, font().pixelSize());
  const int ascent = QFontMetrics(font()).ascent();
  // The glyphs of a CJK font fill its em square: a line is one em high.
  const int baseline = std::min(ascent, step - step / 8);
  const QStringList lines = text().split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    painter.drawText(0, static_cast<int>(i) * step + baseline, lines[i]);
  }
}

// Windows

// As the Windows program's windows: a caption with the system menu, the
// minimise and the close button, no maximise button.
ShellWindow::ShellWindow(QtWindows& windows, WindowId id, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint),
      windows_(windows),
      id_(id),
      settle_(new QTimer(this)) {
  settle_->setSingleShot(true);
  settle_->setInterval(500);
  QObject::connect(settle_, &QTimer::timeout, [this] {
    expected_ = QSize();
    ReportSizeIfChanged();
  });
}

void ShellWindow::ExpectSize(QSize size) {
  expected_ = size;
  settle_->start();
}

void ShellWindow::ReportSizeIfChanged() {
  if (detached_ || ProgramSize() == reported_) return;
  reported_ = ProgramSize();
  windows_.DeliverWindowEvent(id_, WindowEventKind::SizeChanged);
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  // The core decides; it destroys the window through the port.
  event->ignore();
  if (!detached_) windows_.DeliverWindowEvent(id_, WindowEventKind::CloseRequested);
}

void ShellWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!detached_ && !event->spontaneous()) {
    windows_.DeliverWindowEvent(id_, WindowEventKind::Shown);
  }
}

void ShellWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!detached_ && !event->spontaneous()) {
    windows_.DeliverWindowEvent(id_, WindowEventKind::Hidden);
  }
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (expected_.isValid() && event->spontaneous()) {
    // The window manager's answer to an earlier request of the program.
    if (size() != expected_) return;
    expected_ = QSize();
    settle_->stop();
  }
  ReportSizeIfChanged();
  if (!detached_) windows_.FrameChanged(id_);
}

void ShellWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!detached_) windows_.FrameChanged(id_);
}

// Mouse buttons on the program's widgets, before the widgets see them.
class QtWindows::MouseRouter : public QObject {
 public:
  explicit MouseRouter(QtWindows& windows) : windows_(windows) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: return windows_.DeliverMouse(watched, event);
      default: return false;
    }
  }

 private:
  QtWindows& windows_;
};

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

void QtWindows::Watch(QWidget* widget, WindowId window, std::string_view control) {
  owners_[widget] = {window, std::string(control)};
  widget->installEventFilter(router_.get());
}

QWidget* QtWindows::CreateControl(WindowId window, QWidget* parent, const ControlSpec& laidOut) {
  const QString text = QStr(laidOut.text);
  const std::string name(laidOut.name);
  auto clicked = [this, window, name] {
    DeliverControlEvent(window, name, {ControlEventKind::Clicked, {}, 0});
  };
  QWidget* widget = nullptr;
  switch (laidOut.kind) {
    case ControlKind::ToggleButton: {
      auto* button = new QPushButton(text, parent);
      button->setCheckable(true);
      button->setFocusPolicy(Qt::NoFocus);
      QObject::connect(button, &QAbstractButton::clicked, clicked);
      widget = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, parent);
      QObject::connect(box, &QAbstractButton::clicked, clicked);
      widget = box;
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, parent);
      QObject::connect(radio, &QAbstractButton::clicked, clicked);
      widget = radio;
      break;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, parent);
      QObject::connect(button, &QAbstractButton::clicked, clicked);
      widget = button;
      break;
    }
    case ControlKind::Label: {
      // Top-left, as a Windows label draws its text, and wrapped as a
      // Windows static text wraps; the monospaced previews keep their lines.
      bool monospace = (laidOut.flags & kControlMonospace) != 0;
      auto* label = monospace ? new MonospaceLabel(text, parent) : new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (!monospace) label->setWordWrap(true);
      widget = label;
      break;
    }
    case ControlKind::Edit: {
      if (laidOut.flags & kControlMultiLine) {
        auto* box = new QPlainTextEdit(text, parent);
        box->setReadOnly((laidOut.flags & kControlReadOnly) != 0);
        widget = box;
        break;
      }
      auto* edit = new QLineEdit(text, parent);
      edit->setReadOnly((laidOut.flags & kControlReadOnly) != 0);
      if (laidOut.flags & kControlCentred) edit->setAlignment(Qt::AlignCenter);
      widget = edit;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      // activated: the user's choice only, never the program's.
      QObject::connect(combo, &QComboBox::activated, [this, window, name](int index) {
        DeliverControlEvent(window, name, {ControlEventKind::SelectionChanged, {}, index});
      });
      widget = combo;
      break;
    }
    case ControlKind::HScrollBar: {
      auto* bar = new QScrollBar(Qt::Horizontal, parent);
      bar->setRange(0, 0);
      QObject::connect(bar, &QAbstractSlider::valueChanged, [this, window, name](int value) {
        if (settingScroll_) return;  // the program's own change reports nothing
        DeliverControlEvent(window, name, {ControlEventKind::ScrollChanged, {}, value});
      });
      widget = bar;
      break;
    }
    case ControlKind::Canvas: widget = new CanvasWidget(parent); break;
    case ControlKind::Timer:
    case ControlKind::TrayIcon:
    case ControlKind::MidiComponent: return nullptr;  // no widgets
  }
  widget->setObjectName(QStr(laidOut.name));
  widget->setGeometry(laidOut.x, laidOut.y, laidOut.width, laidOut.height);
  if (laidOut.flags & kControlMonospace) widget->setFont(MonospaceFont(QApplication::font()));
  // A disabled label lets presses through to the window; its text stays
  // as plain as an enabled one's, as a Windows static text's does.
  if (laidOut.flags & kControlDisabled) {
    widget->setEnabled(false);
    if (laidOut.kind == ControlKind::Label) {
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Disabled, QPalette::WindowText,
                       palette.color(QPalette::Active, QPalette::WindowText));
      widget->setPalette(palette);
    }
  }
  if (laidOut.flags & kControlHidden) widget->hide();
  Watch(widget, window, laidOut.name);
  return widget;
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
  if (owner == kNoWindow && !Exists(main_)) {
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

Rect QtWindows::OuterRect(WindowId window) const {
  ShellWindow* w = Widget(window);
  if (!w) return {};
  const QRect frame = w->frameGeometry();
  const QSize thickness = frame.size() - w->size();
  const QSize client = w->ProgramSize();
  return {frame.x(), frame.y(), frame.x() + client.width() + thickness.width(),
          frame.y() + client.height() + thickness.height()};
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
  // The frame as the window manager last drew it (none before the window
  // is shown, and none without a window manager).
  QRect frame = w->frameGeometry();
  QRect client = w->geometry();
  int left = client.x() - frame.x();
  int top = client.y() - frame.y();
  int right = frame.width() - client.width() - left;
  int bottom = frame.height() - client.height() - top;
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

void QtWindows::SetChecked(WindowId window, std::string_view control, bool checked) {
  ControlRecord* c = FindControl(window, control);
  if (!c) return;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
    // A radio button can be cleared by the program even when it is alone.
    bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
  } else {
    c->checked = checked;
  }
}

bool QtWindows::Checked(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  if (!c) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) return button->isChecked();
  return c->checked;
}

void QtWindows::SetTag(WindowId window, std::string_view control, std::string tag) {
  if (ControlRecord* c = FindControl(window, control)) c->tag = std::move(tag);
}

std::string QtWindows::Tag(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  return c ? c->tag : std::string();
}

void QtWindows::SetControlBackground(WindowId window, std::string_view control, Colour colour) {
  QWidget* c = Control(window, control);
  if (!c) return;
  QPalette palette = c->palette();
  palette.setColor(QPalette::Button, ToQColor(colour));
  palette.setColor(QPalette::Window, ToQColor(colour));
  // An edit box draws its inside in the base colour.
  if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
    palette.setColor(QPalette::Base, ToQColor(colour));
  }
  c->setPalette(palette);
}

void QtWindows::SetText(WindowId window, std::string_view control, std::string_view text) {
  ControlRecord* c = FindControl(window, control);
  if (!c) return;
  const QString q = QStr(text);
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
    button->setText(q);
  } else if (auto* label = qobject_cast<QLabel*>(c->widget)) {
    // The program's line breaks are CR LF; Qt shows LF. The text reads back
    // as the program set it.
    c->text = std::string(text);
    label->setText(QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
    edit->setText(q);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(c->widget)) {
    box->setPlainText(q);
  } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
    combo->setCurrentText(q);
  } else {
    c->text = std::string(text);
  }
  // The tray icon's tip is its control's text.
  if (c->layout.kind == ControlKind::TrayIcon) {
    if (Record* r = Find(window); r && r->tray) r->tray->setToolTip(TrayTip(q));
  }
}

std::string QtWindows::Text(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  if (!c) return {};
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) return Utf8(button->text());
  if (qobject_cast<QLabel*>(c->widget)) return c->text;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) return Utf8(edit->text());
  if (auto* box = qobject_cast<QPlainTextEdit*>(c->widget)) return Utf8(box->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(c->widget)) return Utf8(combo->currentText());
  return c->text;
}

void QtWindows::SetControlVisible(WindowId window, std::string_view control, bool visible) {
  ControlRecord* c = FindControl(window, control);
  if (!c) return;
  c->visible = visible;
  if (c->widget) c->widget->setVisible(visible);
}

bool QtWindows::ControlVisible(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  if (!c) return false;
  // Its own state, whether or not its window is shown.
  return c->widget ? !c->widget->isHidden() : c->visible;
}

void QtWindows::SetEnabled(WindowId window, std::string_view control, bool enabled) {
  ControlRecord* c = FindControl(window, control);
  if (!c) return;
  c->enabled = enabled;
  if (c->widget) c->widget->setEnabled(enabled);
}

bool QtWindows::Enabled(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  if (!c) return false;
  return c->widget ? !c->widget->testAttribute(Qt::WA_ForceDisabled) : c->enabled;
}

void QtWindows::SetPlace(WindowId window, std::string_view control, Rect place) {
  QWidget* c = Control(window, control);
  if (!c) return;
  const QSize before = c->size();
  c->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
  // A canvas of a new size shows white until it is shown a picture; one that
  // only moves keeps what it shows.
  if (auto* canvas = dynamic_cast<CanvasWidget*>(c); canvas && c->size() != before) {
    canvas->ShowImage(QImage());
  }
}

Rect QtWindows::Place(WindowId window, std::string_view control) const {
  const ControlRecord* c = FindControl(window, control);
  if (!c) return {};
  if (c->widget) return ToRect(c->widget->geometry());
  const ControlSpec& l = c->layout;
  return {l.x, l.y, l.x + l.width, l.y + l.height};
}

Rect QtWindows::ScreenRect(WindowId window, std::string_view control) const {
  QWidget* c = Control(window, control);
  if (!c) return {};
  QPoint origin = c->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + c->width(), origin.y() + c->height()};
}

void QtWindows::SetItems(WindowId window, std::string_view control,
                         std::span<const std::string> items) {
  auto* combo = qobject_cast<QComboBox*>(Control(window, control));
  if (!combo) return;
  QStringList list;
  for (const std::string& item : items) list.append(QStr(item));
  combo->clear();
  combo->addItems(list);
  combo->setCurrentIndex(-1);  // new items: none chosen yet
}

std::vector<std::string> QtWindows::Items(WindowId window, std::string_view control) const {
  std::vector<std::string> items;
  if (auto* combo = qobject_cast<QComboBox*>(Control(window, control))) {
    for (int i = 0; i < combo->count(); ++i) items.push_back(Utf8(combo->itemText(i)));
  }
  return items;
}

void QtWindows::SetSelection(WindowId window, std::string_view control, int index) {
  auto* combo = qobject_cast<QComboBox*>(Control(window, control));
  if (!combo) return;
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int QtWindows::Selection(WindowId window, std::string_view control) const {
  auto* combo = qobject_cast<QComboBox*>(Control(window, control));
  return combo ? combo->currentIndex() : -1;
}

void QtWindows::SetScrollRange(WindowId window, std::string_view control, ScrollRange range) {
  auto* bar = qobject_cast<QScrollBar*>(Control(window, control));
  if (!bar) return;
  settingScroll_ = true;
  bar->setRange(range.minimum, std::max(range.minimum, range.maximum));
  settingScroll_ = false;
}

ScrollRange QtWindows::GetScrollRange(WindowId window, std::string_view control) const {
  auto* bar = qobject_cast<QScrollBar*>(Control(window, control));
  return bar ? ScrollRange{bar->minimum(), bar->maximum()} : ScrollRange{};
}

void QtWindows::SetScrollPosition(WindowId window, std::string_view control, int position) {
  auto* bar = qobject_cast<QScrollBar*>(Control(window, control));
  if (!bar) return;
  settingScroll_ = true;
  bar->setValue(position);
  settingScroll_ = false;
}

int QtWindows::ScrollPosition(WindowId window, std::string_view control) const {
  auto* bar = qobject_cast<QScrollBar*>(Control(window, control));
  return bar ? bar->value() : 0;
}

void QtWindows::ShowCanvas(WindowId window, std::string_view control, const PixelSurface& picture,
                           Point origin) {
  auto* canvas = dynamic_cast<CanvasWidget*>(Control(window, control));
  if (!canvas) return;
  // The control-sized block at the origin, white where the picture ends.
  PixelSurface shown(canvas->width(), canvas->height(), PixelRgb(255, 255, 255));
  BlockCopy(shown, 0, 0, shown.width, shown.height, picture, origin.x, origin.y);
  QImage image(shown.width, shown.height, QImage::Format_RGB32);
  for (int y = 0; y < shown.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < shown.width; ++x) row[x] = 0xFF000000u | shown.At(x, y);
  }
  canvas->ShowImage(std::move(image));
}

void QtWindows::SetFocus(WindowId window, std::string_view control) {
  if (QWidget* c = Control(window, control)) c->setFocus(Qt::OtherFocusReason);
}

std::optional<Rect> QtWindows::PublishedWorkArea() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return ToRect(screen->availableGeometry());
}

void QtWindows::SetSnappingProcedure(WindowId window, bool installed) {
  if (window != MainWindow()) return;
  snapping_ = installed;
  if (!installed) {
    dragging_ = false;
    if (dragPoll_) dragPoll_->stop();
  }
}

// The window manager moves and sizes the frame itself and tells the
// program only where the frame went: some (Openbox) once the drag is over,
// others (Mutter, KWin, Xfwm4) also along the way. The program cannot
// change the place while the manager holds the pointer (the manager puts
// the frame back under the pointer at the next motion). So the drag is
// watched until the left button comes up and then goes to the program as
// Windows would have delivered it: the press on the caption (or on the
// borders that moved) and one moving (or sizing) message with the frame
// where it was dropped.
void QtWindows::FrameChanged(WindowId window) {
  if (!snapping_ || !program_ || window != MainWindow() || dragging_) return;
  ShellWindow* w = Widget(window);
  if (LeftButtonDownOnX11()) {
    dragging_ = true;
    if (!dragPoll_) {
      dragPoll_ = std::make_unique<QTimer>();
      dragPoll_->setInterval(15);
      QObject::connect(dragPoll_.get(), &QTimer::timeout, [this] {
        if (!LeftButtonDownOnX11()) DragEnded();
      });
    }
    dragPoll_->start();
    return;
  }
  // Reported after the drop: a change the program did not ask for.
  QRect client = w->geometry();
  if (restingKnown_ && w->isVisible() && client != restingClient_ && client != programClient_) {
    DragEnded();
    return;
  }
  restingClient_ = client;
  restingKnown_ = true;
}

void QtWindows::DragEnded() {
  if (dragPoll_) dragPoll_->stop();
  dragging_ = false;
  WindowId window = MainWindow();
  if (!snapping_ || !program_ || window == kNoWindow) return;
  using Kind = MainWindowMessageKind;
  // Compared by the client area: the frame's thickness may have become
  // known only since the last look.
  QRect before = restingClient_;
  QRect after = Widget(window)->geometry();
  restingClient_ = after;
  Rect dropped = OuterRect(window);
  MainWindowMessage message{Kind::Moving, 0, dropped};
  int press = kHitCaption;
  if (after.size() != before.size()) {
    // Sized: the press was on the borders that moved.
    bool left = after.left() != before.left();
    bool right = after.right() != before.right();
    bool top = after.top() != before.top();
    bool bottom = after.bottom() != before.bottom();
    press = top      ? (left    ? kHitTopLeft
                        : right ? kHitTopRight
                                : kHitTop)
            : bottom ? (left    ? kHitBottomLeft
                        : right ? kHitBottomRight
                                : kHitBottom)
            : left   ? kHitLeft
                     : kHitRight;
    message.kind = Kind::Sizing;
  }
  FilterVerdict pressed = OnMainWindowMessage(*program_, {Kind::NonClientButtonDown, press});
  if (pressed.consumed || MainWindow() != window) return;
  FilterVerdict verdict = OnMainWindowMessage(*program_, message);
  if (!verdict.consumed && verdict.rect && *verdict.rect != dropped && MainWindow() == window) {
    SetOuterRect(window, *verdict.rect);
  }
}

Point QtWindows::CursorPosition() const {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void QtWindows::SetCapture(WindowId window, std::string_view control) {
  if (QWidget* c = Control(window, control)) c->grabMouse();
}

void QtWindows::ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void QtWindows::AddToolTip(WindowId window, std::string_view control, std::string_view text) {
  if (QWidget* c = Control(window, control)) c->setToolTip(QStr(text));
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

bool QtWindows::TrayIconShown(WindowId window) const {
  const Record* r = Find(window);
  return r && r->trayShown;
}

bool QtWindows::TrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtWindows::Minimize(WindowId window) {
  if (ShellWindow* w = Widget(window)) w->showMinimized();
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

std::string QtWindows::FocusedControl(WindowId window) const {
  const Record* r = Find(window);
  QWidget* focus = r ? r->widget->focusWidget() : nullptr;
  if (!focus) return {};
  for (const ControlRecord& c : r->controls) {
    if (c.widget == focus) return std::string(c.layout.name);
  }
  return {};
}

void QtWindows::BeginWindowDrag(WindowId window) {
  // The window manager moves the window; without one nothing happens.
  if (ShellWindow* widget = Widget(window); widget && widget->windowHandle()) {
    widget->windowHandle()->startSystemMove();
  }
}

void QtWindows::SendNonClientButtonDown(WindowId window, int hitTest) {
  constexpr int kHitCaption = 2;
  if (!program_) return;
  if (window == MainWindow()) {
    // X11 frames belong to the window manager: the main window's procedure
    // chain is the core's filter alone.
    if (hooks_.Installed(HookKind::MainWindowFilter)) {
      OnMainWindowMessage(*program_, {MainWindowMessageKind::NonClientButtonDown, hitTest});
    }
    return;
  }
  // A press on the caption: the window manager moves the window with the
  // mouse (where there is none, nothing happens).
  ShellWindow* w = Widget(window);
  if (hitTest == kHitCaption && w && w->windowHandle()) w->windowHandle()->startSystemMove();
}

void QtWindows::DeliverWindowEvent(WindowId window, WindowEventKind kind) {
  if (program_ && Exists(window)) OnWindowEvent(*program_, window, kind);
}

void QtWindows::DeliverControlEvent(WindowId window, const std::string& control,
                                    const ControlEvent& event) {
  if (program_ && Exists(window)) OnControlEvent(*program_, window, control, event);
}

bool QtWindows::DeliverMouse(QObject* watched, QEvent* event) {
  auto owner = owners_.find(watched);
  if (owner == owners_.end() || !program_) return false;
  // Copies: the core may destroy the window while it handles the event.
  const WindowId window = owner->second.first;
  const std::string control = owner->second.second;
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* widget = static_cast<QWidget*>(watched);
  const bool up = event->type() == QEvent::MouseButtonRelease;
  const bool left = mouse->button() == Qt::LeftButton;
  const bool right = mouse->button() == Qt::RightButton;
  if (!widget->isEnabled()) return false;

  if (control.empty()) {
    // A press a control left unhandled travels on to its window: seen once.
    QWidget* child = widget->childAt(mouse->position().toPoint());
    if (child && child->isEnabled() && owners_.count(child) != 0) return false;
  }
  if (hooks_.Installed(HookKind::ThreadMouse)) {
    QPoint global = mouse->globalPosition().toPoint();
    MouseHookEvent hookEvent{
        left ? (up ? MouseMessage::LeftUp : MouseMessage::LeftDown) : MouseMessage::Other, window,
        control, Point{global.x(), global.y()}};
    if (OnMouseHook(*program_, hookEvent) == HookVerdict::Swallow) return true;
    if (!Exists(window)) return true;
  }
  if (control.empty()) {
    // A bare point of the window or a disabled label (its press travels on
    // to the window): the window's background.
    if (left && !up) DeliverWindowEvent(window, WindowEventKind::BackgroundLeftDown);
    return false;
  }
  ControlRecord* c = FindControl(window, control);
  if (!c || (c->layout.kind != ControlKind::Canvas && c->layout.kind != ControlKind::Label)) {
    return false;  // buttons, combo boxes... handle their own presses
  }
  if (!left && !right) return false;
  QPoint at = mouse->position().toPoint();
  ControlEventKind kind = left ? (up ? ControlEventKind::LeftUp : ControlEventKind::LeftDown)
                               : (up ? ControlEventKind::RightUp : ControlEventKind::RightDown);
  const bool clickable = (c->layout.flags & kControlClickable) != 0;
  if (left && !up) c->clickPending = clickable;
  const bool click = left && up && c->clickPending && widget->rect().contains(at);
  if (left && up) c->clickPending = false;
  DeliverControlEvent(window, control, {kind, {at.x(), at.y()}, 0});
  if (click) DeliverControlEvent(window, control, {ControlEventKind::Clicked, {}, 0});
  return true;
}

// Timers

QtTimers::QtTimers() = default;
QtTimers::~QtTimers() = default;

void QtTimers::SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) {
  auto key = std::make_pair(window, std::string(timer));
  std::unique_ptr<QTimer>& t = timers_[key];
  if (!t) {
    t = std::make_unique<QTimer>();
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t.get(), &QTimer::timeout, [this, key] {
      if (TickTiming& timing = Timing(); timing.on) {
        timing.pending = true;
        timing.timer = key.second;
        timing.start = std::chrono::steady_clock::now();
      }
      if (program_) OnTimerTick(*program_, key.first, key.second);
    });
  }
  if (periodMs > 0) {
    t->start(periodMs);
  } else {
    t->stop();  // never deleted here: the tick being handled may be its own
  }
}

int QtTimers::TimerPeriod(WindowId window, std::string_view timer) const {
  auto it = timers_.find(std::make_pair(window, std::string(timer)));
  if (it == timers_.end() || !it->second->isActive()) return 0;
  return it->second->interval();
}

// Message boxes

namespace {

// A message box centred over the window it belongs to while that window
// is shown, else over the screen, as Windows places one. Placed once its
// size is final, just before it appears; a window manager may still place
// it its own way.
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect over;
    if (owner && owner->isVisible()) {
      over = owner->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
      over = screen->geometry();
    }
    if (over.isValid()) move(over.center() - QPoint(width() / 2, height() / 2));
  }
};

}  // namespace

MessageAnswer QtMessages::ShowMessageBox(WindowId owner, std::string_view text,
                                         std::string_view title, MessageButtons buttons,
                                         MessageIcon icon) {
  if (icon == MessageIcon::Exclamation) {
    // An error: a terminal user sees it too.
    std::fprintf(stderr, "oriwen: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
  }
  CentredMessageBox box(icon == MessageIcon::Exclamation   ? QMessageBox::Warning
                        : icon == MessageIcon::Information ? QMessageBox::Information
                                                           : QMessageBox::NoIcon,
                        QStr(title), QStr(text),
                        buttons == MessageButtons::Ok
                            ? QMessageBox::Ok
                            : QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                        windows_.Widget(owner));
  switch (box.exec()) {
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
      // Closed without a button: as the Escape key on Windows.
      return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Abort;
  }
}

// Text

Size QtGlyphs::MeasureText(const FontSpec& font, std::string_view text) {
  QFontMetrics metrics(FontOf(font));
  return {metrics.horizontalAdvance(QStr(text)), metrics.height()};
}

void QtGlyphs::DrawText(PixelSurface& surface, int x, int y, const FontSpec& font,
                        std::string_view text, Pixel colour) {
  if (surface.width <= 0 || surface.height <= 0) return;
  QImage image(reinterpret_cast<uchar*>(surface.pixels.data()), surface.width, surface.height,
               surface.width * 4, QImage::Format_RGB32);
  const QFont qfont = FontOf(font);
  const QFontMetrics metrics(qfont);
  const QString qtext = QStr(text);
  {
    QPainter painter(&image);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(colour | 0xFF000000u));
    painter.drawText(x, y + metrics.ascent(), qtext);
  }
  // Qt writes opaque pixels (top byte 0xFF); the core's have it 0.
  const QRect touched = QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height())
                            .adjusted(-2, -2, 2, 2)
                            .intersected(QRect(0, 0, surface.width, surface.height));
  for (int row = touched.top(); row <= touched.bottom(); ++row) {
    for (int col = touched.left(); col <= touched.right(); ++col) {
      surface.pixels[surface.Index(col, row)] &= 0x00FFFFFFu;
    }
  }
}

// Sounds

void QtSound::Beep() { QApplication::beep(); }

void QtSound::PlayWav(std::span<const std::uint8_t> wav) {
  if (play) play(wav);
}

// Hooks

HookHandle LinuxHooks::InstallHook(HookKind kind) {
  if (onInstall && !onInstall(kind)) return kNoHook;
  HookHandle handle = next_++;
  installed[handle] = kind;
  if (onChange) onChange(kind, true);
  return handle;
}

void LinuxHooks::RemoveHook(HookHandle hook) {
  auto it = installed.find(hook);
  if (it == installed.end()) return;
  HookKind kind = it->second;
  installed.erase(it);
  if (onChange) onChange(kind, false);
}

bool LinuxHooks::Installed(HookKind kind) const {
  for (const auto& [handle, k] : installed) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace oriwen::linux_shell
