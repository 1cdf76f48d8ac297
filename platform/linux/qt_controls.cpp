// The controls of the program's windows on Qt: the canvas and monospaced
// label widgets, each control made from its layout row, and every property
// the core sets and reads.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cstdio>

#include "platform/linux/qt_fonts.h"
#include "platform/linux/qt_parts.h"

namespace oriwen::linux_shell {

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
      box->setStyle(CheckBoxStyle());
      QObject::connect(box, &QAbstractButton::clicked, clicked);
      widget = box;
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(text, parent);
      radio->setStyle(CheckBoxStyle());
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
      // The closed box shows each new item, the user's or the program's, in
      // the face it fits.
      QObject::connect(combo, &QComboBox::currentIndexChanged,
                       [combo](int) { FitComboBoxFace(combo); });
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
  ShowText(widget, laidOut, text);
  Watch(widget, window, laidOut.name);
  return widget;
}

void QtWindows::ShowText(QWidget* widget, const ControlSpec& laidOut, const QString& text) {
  const QFont face = (laidOut.flags & kControlMonospace) ? MonospaceFont() : ControlFont();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A narrow upright button shows its text one character a line.
    const QString shown = ShownButtonText(button, text, face);
    button->setFont(FittedFont(button, shown, face));
    button->setText(shown);
    return;
  }
  widget->setFont(FittedFont(widget, text, face));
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
  if (qobject_cast<QAbstractButton*>(c->widget)) {
    // Read back as the program set it, whichever way the button shows it.
    c->text = std::string(text);
    ShowText(c->widget, c->layout, q);
  } else if (auto* label = qobject_cast<QLabel*>(c->widget)) {
    // The program's line breaks are CR LF; Qt shows LF. The text reads back
    // as the program set it.
    c->text = std::string(text);
    const QString shown = QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    label->setText(shown);
    ShowText(label, c->layout, shown);
  } else if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
    edit->setText(q);
    ShowText(edit, c->layout, q);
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
  if (qobject_cast<QAbstractButton*>(c->widget)) return c->text;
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
  // Its text laid out again for the new size.
  if (ControlRecord* record = FindControl(window, control); record && c->size() != before) {
    QString text = QStr(record->text);
    if (qobject_cast<QLabel*>(c)) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (auto* button = qobject_cast<QAbstractButton*>(c)) {
      ShowText(button, record->layout, text);
    } else if (qobject_cast<QLabel*>(c)) {
      ShowText(c, record->layout, text);
    }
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
  WidenComboBoxList(combo);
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
  // The control-sized block at the origin, white where the picture ends. A
  // picture drawn at the screen's scale is shown one pixel to a device
  // pixel, not enlarged.
  const int scale = std::max(1, picture.scale);
  PixelSurface shown(canvas->width() * scale, canvas->height() * scale, PixelRgb(255, 255, 255));
  BlockCopy(shown, 0, 0, shown.width, shown.height, picture, origin.x, origin.y);
  QImage image(shown.width, shown.height, QImage::Format_RGB32);
  for (int y = 0; y < shown.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < shown.width; ++x) row[x] = 0xFF000000u | shown.At(x, y);
  }
  image.setDevicePixelRatio(scale);
  canvas->ShowImage(std::move(image));
}

void QtWindows::SetFocus(WindowId window, std::string_view control) {
  if (QWidget* c = Control(window, control)) c->setFocus(Qt::OtherFocusReason);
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

std::string QtWindows::FocusedControl(WindowId window) const {
  const Record* r = Find(window);
  QWidget* focus = r ? r->widget->focusWidget() : nullptr;
  if (!focus) return {};
  for (const ControlRecord& c : r->controls) {
    if (c.widget == focus) return std::string(c.layout.name);
  }
  return {};
}

}  // namespace oriwen::linux_shell
