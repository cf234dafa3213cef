#pragma once

#include <QApplication>

// Made once and never destroyed: the benchmark library owns main, and Qt's
// own globals are gone by the time a static application would be destroyed.
inline void EnsureBenchApplication(const char* aName) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(aName), nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* application = new QApplication(argc, argv);
  Q_UNUSED(application);
}
