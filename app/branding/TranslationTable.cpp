/*
 * Turns UTF-8 text, given as bytes or as a program resource, into a lookup table: Read strips the
 * byte-order mark and splits the lines, AddLine keeps the usable ones, and Find answers from them.
 */
#include "app/branding/TranslationTable.h"

#include <QFile>
#include <QRegularExpression>

TTranslationTable TTranslationTable::Read(const QByteArray& aUtf8Text) {
  static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
  QByteArrayView text(aUtf8Text);
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  TTranslationTable table;
  for (const QString& line : QString::fromUtf8(text).split(kLineBreak)) table.AddLine(line);
  return table;
}

TTranslationTable TTranslationTable::FromResource(const QString& aPath) {
  QFile resource(aPath);
  if (!resource.open(QIODevice::ReadOnly)) return {};
  return Read(resource.readAll());
}

void TTranslationTable::AddLine(const QString& aLine) {
  if (aLine.startsWith(QLatin1String("//")) || aLine.startsWith(u';')) return;
  const qsizetype separator = aLine.indexOf(u'=');
  // An entry needs text on both sides, so "=x" and "x=" are dropped. The first sign separates:
  // "a=b=c" gives key "a" and translation "b=c".
  if (separator <= 0 || separator == aLine.size() - 1) return;
  mTranslations.insert(aLine.left(separator).toCaseFolded(), aLine.mid(separator + 1));
}

QString TTranslationTable::Find(const QString& aEnglish) const {
  return mTranslations.value(aEnglish.toCaseFolded());
}
