// Every text of every window, measured in the font its widget really has:
// none may be wider or taller than the room its control gives it, and no
// face is narrowed for a text the control does not show. A drop-down list
// shows each item whole in the closed box when it is chosen, and all of
// them in the open list. Run under Xvfb with the fonts the program is
// installed with, so that it measures what a player sees.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window_table.h"
#include "tests/linux/qt_shell_fixture.h"
#include "tests/text_fit/window_tour.h"

namespace oriwen::linux_shell {
namespace {

// The program's own process, but alone whatever else runs (no other
// instance refuses it), its settings in a directory of its own, and on a
// system with glass, so that every control of the windows is shown.
class LoneProcess : public LinuxProcess {
 public:
  TokenHandle OpenSingleInstanceToken(std::string_view) override { return kNoToken; }
  TokenHandle CreateSingleInstanceToken(std::string_view) override { return 1; }
  void CloseToken(TokenHandle) override {}
  int OsMajorVersion() override { return 6; }
  ~LoneProcess() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  std::string ProgramDirectory() override { return directory.string(); }
  std::filesystem::path directory = MakeDirectory();

 private:
  // With the instrument names' translations the program is installed with:
  // their lines are the lists' longest items.
  static std::filesystem::path MakeDirectory() {
    char name[] = "/tmp/oriwen-text-fit-XXXXXX";
    const char* made = mkdtemp(name);
    if (!made) return std::filesystem::temp_directory_path();
    const std::filesystem::path translations(ORIWEN_TRANSLATIONS_FILE);
    std::error_code ignored;
    std::filesystem::copy_file(translations, std::filesystem::path(made) / translations.filename(),
                               ignored);
    return made;
  }
};

void Pump(int ms) { PumpEvents(ms); }

// The text a closed widget shows: a button's or label's text as drawn, an
// edit box's text, a list's current item.
QString ShownText(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

std::string Describe(const QFont& font) {
  const QFontInfo info(font);
  return info.family().toStdString() + " " + std::to_string(info.pixelSize()) + " px, stretch " +
         std::to_string(font.stretch());
}

TEST(QtTexts, EveryTextOfEveryWindowFitsItsControlInTheFontTheControlHas) {
  QtShell<LoneProcess> shell;
  Program program(shell.ports());
  shell.Attach(program);
  int measured = 0;
  std::vector<std::string> cut;
  const bool started =
      window_tour::TourWindows(program, Pump, [&](WindowId window, std::string_view look) {
        const WindowTable* table = TableOf(program, window);
        ASSERT_NE(table, nullptr) << look;
        for (const ControlSpec& control : table->layout.controls) {
          QWidget* widget = shell.windows.Control(window, control.name);
          if (!widget || widget->isHidden()) continue;
          const std::string where = std::string(look) + ": " + std::string(control.name);
          // The closed widget's text in the face it has, and that face no
          // narrower than the text needs.
          auto measureShown = [&] {
            const QString text = ShownText(widget);
            if (text.isEmpty()) return;
            ++measured;
            const QFont face =
                (control.flags & kControlMonospace) ? MonospaceFont() : ControlFont();
            const QFont fitted = FittedFont(widget, text, face);
            if (widget->font().stretch() != fitted.stretch() ||
                widget->font().pixelSize() != fitted.pixelSize()) {
              cut.push_back(where + " shows \"" + text.toStdString() + "\" in " +
                            Describe(widget->font()) + ", though " + Describe(fitted) + " fits it");
            }
            const QSize extent = TextExtent(widget, text, widget->font());
            const QRect room = TextRoom(widget, text);
            if (extent.width() <= room.width() && extent.height() <= room.height()) return;
            cut.push_back(where + " \"" + text.toStdString() + "\" takes " +
                          std::to_string(extent.width()) + "x" + std::to_string(extent.height()) +
                          " in " + Describe(widget->font()) + ", its room is " +
                          std::to_string(room.width()) + "x" + std::to_string(room.height()));
          };
          measureShown();
          auto* combo = qobject_cast<QComboBox*>(widget);
          if (!combo) continue;
          // Every item of a list, chosen in turn, shows whole in the closed
          // box; then the list's own choice again.
          const int chosen = combo->currentIndex();
          for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            measureShown();
          }
          combo->setCurrentIndex(chosen);
          // And all of them in the open list, in the list's own face.
          combo->showPopup();
          QAbstractItemView* view = combo->view();
          // Shown and laid out, however busy the machine is.
          for (int waited = 0; !view->isVisible() && waited < 2000; waited += 20) Pump(20);
          Pump(50);
          const int room = ComboListTextRoom(view->viewport()->width());
          const QFontMetrics metrics(view->font());
          for (int i = 0; i < combo->count(); ++i) {
            ++measured;
            const int width = metrics.horizontalAdvance(combo->itemText(i));
            if (width <= room) continue;
            cut.push_back(where + ": the open list cuts \"" + combo->itemText(i).toStdString() +
                          "\": it takes " + std::to_string(width) + " px in " +
                          Describe(view->font()) + ", the list gives " + std::to_string(room));
          }
          combo->hidePopup();
          Pump(20);
        }
      });
  ASSERT_TRUE(started);
  EXPECT_GT(measured, 40) << "the windows' texts were not found";
  for (const std::string& line : cut) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace oriwen::linux_shell
