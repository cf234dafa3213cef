#include <QApplication>

#include "app/VantiroConfiguration2014MainForm.h"
#include "comm/MessageNumbers.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The program ends by its own quit paths, not when a window closes.
  QApplication::setQuitOnLastWindowClosed(false);

  // Listening comes first, so a start during this one's sign-in finds it; a
  // second start only brings the running instance forward.
  TSingleInstanceGuard guard(QString::fromLatin1(TVantiroConfiguration2014MainForm::kWindowClassName));
  if (!guard.Listen()) {
    guard.SignalRunningInstance(kMessageActivate);
    return 0;
  }

  TVantiroConfiguration2014MainForm mainForm(QApplication::arguments().mid(1));
  guard.SetTarget(mainForm.WindowMessages().Handle());
  return QApplication::exec();
}
