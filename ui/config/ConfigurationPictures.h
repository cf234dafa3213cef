#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

// The window's pictures by resource name ("REPLICATOR_20X20", "ACTION_15X16",
// ...), drawn at the size asked for and at the screen's scale, so they stay
// sharp at any zoom. An unknown name gives an empty picture of that size.
class TConfigurationPictures {
 public:
  static QPixmap Picture(const QString& aName, const QSize& aSize);
  static bool Known(const QString& aName);
  // A transparent picture of that size at the screen's scale, drawn smoothly by aDraw.
  static QPixmap Drawn(const QSize& aSize, const std::function<void(QPainter&)>& aDraw);
};
