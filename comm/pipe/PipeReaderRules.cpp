#include "comm/pipe/PipeReaderRules.h"

#include "platform/SystemSettings.h"

qint64 TPipeReaderRules::MessageSizeLimitSetting() {
  bool ok = false;
  const qint64 limit = TSystemSettings::Value(QStringLiteral("PipeMessageSizeLimit")).trimmed().toLongLong(&ok);
  return ok && limit > 0 ? limit : kDefaultMessageSizeLimit;
}
