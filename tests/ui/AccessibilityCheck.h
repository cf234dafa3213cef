#pragma once

#include <QStringList>

class QWidget;

// Looks for controls a user can reach with Tab or press that a screen reader
// cannot announce: no control role or no name. One line per problem.
struct TAccessibilityReport {
  int Checked = 0;
  QStringList Problems;
};
TAccessibilityReport AccessibilityProblems(const QWidget& aRoot);
