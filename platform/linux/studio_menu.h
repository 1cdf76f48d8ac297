#pragma once
#include <QMenu>
#include <QPoint>
#include <functional>

namespace oriwen {
struct Program;
}

namespace oriwen::linux_shell {

// The program's studio menu (MIDI 输出, 开始录音/停止录音, 保存刚才的演奏,
// 打开录音文件夹): its rows come from the program each time it opens, and
// the row chosen goes back to the program.
void FillStudioMenu(QMenu& menu, Program& program);
// The same menu at a point of the screen (a right click).
void ShowStudioMenu(Program& program, QPoint screen);

}  // namespace oriwen::linux_shell
