#pragma once

#include <QtGlobal>

#include "comm/pipe/PipePeerUsers.h"

// What the reading end of a pipe takes from one writer.
struct TPipeReaderRules {
  static constexpr qint64 kDefaultMessageSizeLimit = 67108864;
  static constexpr int kDefaultReadTimeoutMs = 30000;

  // Only processes of these users are read from at all.
  TPipePeerUsers Writers = TPipePeerUsers::Current();
  // A longer message is dropped unread past this many bytes.
  qint64 MessageSizeLimit = MessageSizeLimitSetting();
  // A writer has this long to deliver its whole message.
  int ReadTimeoutMs = kDefaultReadTimeoutMs;

  // The setting PipeMessageSizeLimit; its default when not a positive number.
  static qint64 MessageSizeLimitSetting();
};
