#pragma once
// The fonts of the program's controls on Qt, and the room a control gives
// its text. The windows are laid out for a CJK face of 12 pixels whose
// lines are 12 pixels apart; a few controls are narrower than their text
// even in that face, and get it narrowed (then smaller) until it fits.
#include <QFont>
#include <QRect>
#include <QString>

class QComboBox;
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

// A drop-down list. The closed box shows its current item in the face that
// item fits (the control face unless the item is too long for the box), so
// a long item elsewhere in the list narrows nothing: called again whenever
// the current item changes.
void FitComboBoxFace(QComboBox* combo);
// The open list made wide enough for its widest item in the control face,
// so every item shows whole there; it is never narrower than the box.
void WidenComboBoxList(QComboBox* combo);
// The room the open list gives an item's text when its inside is this
// wide: less what the list's item painter keeps around a text.
int ComboListTextRoom(int insideWidth);

}  // namespace oriwen::linux_shell
