// The fonts of the program's controls on Qt, and the room a control gives
// its text. A drop-down list fits the face to the item it shows, and opens
// wide enough for its widest item.
#include "platform/linux/qt_fonts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/linux/qt_widgets.h"

namespace oriwen::linux_shell {

namespace {

constexpr int kLaidOutPixels = 12;
// A narrowed face stays readable down to two thirds of its width; past
// that a smaller size reads better.
constexpr int kNarrowestStretch = 66;
constexpr int kSmallestPixels = 8;
// A QLineEdit keeps this much inside its contents on each side.
constexpr int kLineEditMarginX = 2;

int PixelSize(const QFont& font) {
  return font.pixelSize() > 0 ? font.pixelSize() : kLaidOutPixels;
}

bool IsMonospaceLabel(const QWidget* widget) {
  return dynamic_cast<const MonospaceLabel*>(widget) != nullptr;
}

// Windows draws a check box's box 13 pixels wide and sets its text half a
// digit's width from it.
constexpr int kIndicator = 13;
constexpr int kLabelSpacing = 3;

class NarrowLabelSpacing : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing: return kLabelSpacing;
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight: return kIndicator;
      default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QStyleOptionButton ButtonOption(const QWidget* widget, const QString& text) {
  QStyleOptionButton option;
  option.initFrom(widget);
  option.text = text;
  option.rect = widget->rect();
  return option;
}

}  // namespace

QStyle* CheckBoxStyle() {
  // Made once, on the application's style, and kept for the run.
  static QStyle* style = new NarrowLabelSpacing;
  return style;
}

QFont ControlFont() {
  // WenQuanYi Zen Hei Sharp carries hand-drawn 12-pixel glyphs, black and
  // whole at this size; AR PL UMing and Noto Sans CJK are the fallbacks
  // (Noto's lines are 17 pixels apart, too tall for some labels).
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei Sharp"), QStringLiteral("AR PL UMing CN"),
                    QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(kLaidOutPixels);
  return font;
}

QFont MonospaceFont() {
  QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(kLaidOutPixels);
  return font;
}

QRect TextRoom(const QWidget* widget, const QString& text) {
  const QStyle* style = widget->style();
  if (qobject_cast<const QCheckBox*>(widget)) {
    QStyleOptionButton option = ButtonOption(widget, text);
    return style->subElementRect(QStyle::SE_CheckBoxContents, &option, widget);
  }
  if (qobject_cast<const QRadioButton*>(widget)) {
    QStyleOptionButton option = ButtonOption(widget, text);
    return style->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
  }
  if (qobject_cast<const QPushButton*>(widget)) {
    QStyleOptionButton option = ButtonOption(widget, text);
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
  }
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return room.adjusted(kLineEditMarginX, 0, -kLineEditMarginX, 0);
  }
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  }
  if (auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return box->viewport()->geometry();
  return widget->contentsRect();
}

QSize TextExtent(const QWidget* widget, const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  if (IsMonospaceLabel(widget)) {
    // Its lines stand one font size apart (MonospaceLabel::paintEvent).
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return {width, static_cast<int>(lines.size()) * std::max(1, PixelSize(font))};
  }
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    const QRect room = TextRoom(widget, text);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    // Wrapped at the label's width; a word wider than that stays whole and
    // shows as wider than the room.
    const QSize size = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text).size();
    const int lines =
        std::max(1, (size.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
    return {size.width(), (lines - 1) * metrics.lineSpacing() + PixelSize(font)};
  }
  if (qobject_cast<const QPlainTextEdit*>(widget)) {
    // Wrapped at its width and scrolled: only a line too wide for it shows
    // cut.
    return {0, 0};
  }
  // One line is whole when its glyphs are: a CJK glyph fills the em, the
  // leading above and below it may be cut.
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)) {
    return {metrics.horizontalAdvance(text), PixelSize(font)};
  }
  const QSize size = metrics.size(Qt::TextShowMnemonic, text);
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  return {size.width(), (lines - 1) * metrics.lineSpacing() + PixelSize(font)};
}

bool TextFits(const QWidget* widget, const QString& text, const QFont& font) {
  if (text.isEmpty()) return true;
  const QSize extent = TextExtent(widget, text, font);
  const QRect room = TextRoom(widget, text);
  return extent.width() <= room.width() && extent.height() <= room.height();
}

QString ShownButtonText(const QWidget* button, const QString& text, const QFont& font) {
  if (text.size() < 2 || text.contains(QLatin1Char('\n')) || TextFits(button, text, font))
    return text;
  QString upright;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i > 0) upright += QLatin1Char('\n');
    upright += text[i];
  }
  return TextFits(button, upright, font) ? upright : text;
}

QFont FittedFont(const QWidget* widget, const QString& text, const QFont& face) {
  QFont font = face;
  font.setStretch(QFont::Unstretched);
  if (TextFits(widget, text, font)) return font;
  for (int stretch = 99; stretch >= kNarrowestStretch; --stretch) {
    font.setStretch(stretch);
    if (TextFits(widget, text, font)) return font;
  }
  for (int pixels = PixelSize(face) - 1; pixels >= kSmallestPixels; --pixels) {
    font.setPixelSize(pixels);
    if (TextFits(widget, text, font)) return font;
  }
  return font;
}

void FitComboBoxFace(QComboBox* combo) {
  const QFont font = FittedFont(combo, combo->currentText(), ControlFont());
  if (combo->font() != font) combo->setFont(font);
}

int ComboListTextRoom(int insideWidth) {
  // A list item's text keeps a few pixels from the list's left side and a
  // menu item's right border (15 pixels) from its right one.
  constexpr int kItemPadding = 32;
  return insideWidth - kItemPadding;
}

void WidenComboBoxList(QComboBox* combo) {
  // Measured in the control face: a face narrowed for the shown item is
  // never wider, so the width holds whichever item is chosen.
  const QFontMetrics metrics(ControlFont());
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
  }
  QAbstractItemView* view = combo->view();
  const int frame = view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view);
  const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  // The inside whose room is the widest item, with the list's scroll bar
  // and frame around it.
  const int inside = widest - ComboListTextRoom(0);
  view->setMinimumWidth(std::max(combo->width(), inside + scrollBar + 2 * frame));
}

}  // namespace oriwen::linux_shell
