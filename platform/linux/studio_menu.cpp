#include "platform/linux/studio_menu.h"

#include <QAction>

#include "app/events.h"

namespace oriwen::linux_shell {

void FillStudioMenu(QMenu& menu, Program& program) {
  menu.clear();
  for (const StudioMenuRow& row : StudioMenuNow(program)) {
    if (row.text.empty()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(row.text));
    if (!row.isCommand) {
      action->setEnabled(false);
      continue;
    }
    action->setCheckable(row.checked);
    action->setChecked(row.checked);
    StudioCommand command = row.command;
    int argument = row.argument;
    QObject::connect(action, &QAction::triggered, [&program, command, argument] {
      OnStudioCommand(program, command, argument);
    });
  }
}

void ShowStudioMenu(Program& program, QPoint screen) {
  QMenu menu;
  FillStudioMenu(menu, program);
  menu.exec(screen);
}

}  // namespace oriwen::linux_shell
