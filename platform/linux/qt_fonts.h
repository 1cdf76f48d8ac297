#pragma once
// The fonts of the program's controls on Qt, and the room a control gives
// its text. The windows are laid out for a CJK face of 12 pixels whose
// lines are 12 pixels apart; a few controls are narrower than their text
// even in that face, and get it narrowed (then smaller) until it fits.
#include <QFont>
#include <QRect>
#include <QString>

class QStyle;
class QWidget;

namespace oriwen::linux_shell {

// The face of every control: a CJK face with hand-drawn 12-pixel glyphs
// where one is installed.
QFont ControlFont();
// The monospaced face of the key previews: Latin one cell, CJK two.
QFont MonospaceFont();

// The style of check boxes and radio buttons: the toolkit's, with the text
// as close to the indicator as Windows puts it (a few pixels), which leaves
// the narrow boxes of the layouts room for their texts.
QStyle* CheckBoxStyle();

// Where a control draws its text: beside a check box's or radio button's
// indicator, inside a button's or edit box's frame, or the whole label.
QRect TextRoom(const QWidget* widget, const QString& text);
// The size the text takes in that font as the control lays it out:
// wrapped at the room's width in a label, one line in a line edit, its
// lines as given elsewhere.
QSize TextExtent(const QWidget* widget, const QString& text, const QFont& font);
// Whether the text fits the control's room in that font.
bool TextFits(const QWidget* widget, const QString& text, const QFont& font);

// What a button shows of its text: the text itself where it fits on one
// line, else one character a line where that fits (a narrow upright
// button).
QString ShownButtonText(const QWidget* button, const QString& text, const QFont& font);

// The control's face, as it is where the text fits, else narrowed step by
// step, and then smaller, until it does.
QFont FittedFont(const QWidget* widget, const QString& text, const QFont& face);

}  // namespace oriwen::linux_shell
