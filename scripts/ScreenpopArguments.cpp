#include "scripts/ScreenpopArguments.h"

namespace {

// Where the placeholder starting at aAt ends (its ")"), or -1 when none starts there.
qsizetype PlaceholderEnd(const QString& aText, qsizetype aAt) {
  const QChar sign = aText.at(aAt);
  if ((sign != u'$' && sign != u'#') || aAt + 1 >= aText.size() || aText.at(aAt + 1) != u'(') return -1;
  return aText.indexOf(u')', aAt + 2);
}

}  // namespace

QStringList SplitArguments(const QString& aText, bool aTemplate) {
  QStringList arguments;
  QString current;
  bool started = false;
  bool quoted = false;
  int quotes = 0;
  for (qsizetype at = 0; at < aText.size(); ++at) {
    const QChar character = aText.at(at);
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
    if (const qsizetype end = aTemplate ? PlaceholderEnd(aText, at) : -1; end > 0) {
      current += aText.mid(at, end - at + 1);
      started = true;
      at = end;
    } else if (!quoted && character.isSpace()) {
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
