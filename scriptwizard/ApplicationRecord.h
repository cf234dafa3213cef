#pragma once

#include <QIcon>
#include <QString>

// One running application as the running-applications dialog lists it.
struct TApplicationRecord {
  QString Caption;  // the window's title
  QIcon Icon;
  QString ExePath;  // the program of the window's process; empty when unknown
};
