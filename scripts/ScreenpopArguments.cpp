#include "scripts/ScreenpopArguments.h"

QStringList SplitArguments(const QString& aText) {
  QStringList arguments;
  QString current;
  bool started = false;
  bool quoted = false;
  int quotes = 0;
  for (const QChar character : aText) {
    if (character == u'"') {
      started = true;
      if (++quotes == 3) {
        quotes = 0;
        current += character;
      }
      continue;
    }
    if (quotes == 1) quoted = !quoted;
    quotes = 0;
    if (!quoted && character.isSpace()) {
      if (started) arguments.append(current);
      current.clear();
      started = false;
    } else {
      current += character;
      started = true;
    }
  }
  if (started) arguments.append(current);
  return arguments;
}

QString JoinArguments(const QStringList& aArguments) {
  QStringList written;
  for (const QString& argument : aArguments) {
    const bool plain = !argument.isEmpty() && !argument.contains(u'"') &&
                       std::none_of(argument.begin(), argument.end(), [](QChar aChar) { return aChar.isSpace(); });
    written.append(plain ? argument : u'"' + QString(argument).replace(QStringLiteral("\""), QStringLiteral("\"\"\"")) + u'"');
  }
  return written.join(u' ');
}
