#pragma once

#include <QPixmap>
#include <QString>

// The recognition wizard's own pictures ("ADD_16X16", "CONFIGURE_16X16",
// "SCRIPT_16X16", "SCRIPT_UNKNOWN_FIELD_16X16", "BALLOON_364X189"), drawn at
// the screen's scale; any other name comes from the configuration window's set.
class TWizardPictures {
 public:
  static QPixmap Picture(const QString& aName, const QSize& aSize);
};
