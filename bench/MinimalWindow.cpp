// The anchor of cold_start_bench: the least a Qt Widgets program does to show
// a window (one label), built like the tool.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Recognition Configuration Tool"));
  label.show();
  return QApplication::exec();
}
