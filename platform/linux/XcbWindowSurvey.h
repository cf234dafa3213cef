#pragma once

#include <QList>

#include "platform/TopLevelWindows.h"

// The desktop's top-level windows as TTopLevelWindows lists them, without
// their programs' paths. Read over an xcb connection of its own in a fixed
// number of round trips however many windows there are: every question of a
// step goes out before the first answer is read.
QList<TTopLevelWindow> SurveyTopLevelWindows();
