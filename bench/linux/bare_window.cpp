// The lowest floor of the start-up benchmark: a bare Qt window of the main
// window's size and nothing else, not even linked with FluidSynth.
//   oriwen-bare-window
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.resize(415, 68);
  window.show();
  return QApplication::exec();
}
