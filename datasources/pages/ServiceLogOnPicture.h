#pragma once

#include <QPixmap>

// The service's properties at their "Log On" tab, where the account the local
// service runs as is changed: the picture beside the Datev page's steps.
QPixmap ServiceLogOnPicture();
