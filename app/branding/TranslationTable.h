#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// One language's table: English text as the program passes it = translation.
// The text is UTF-8, one entry a line; lines that start with "//" or ";" are
// comments, lines without a key or a translation are skipped, and a key met
// again replaces the earlier translation. Keys are matched without regard to case.
class TTranslationTable {
 public:
  static TTranslationTable Read(const QByteArray& aUtf8Text);
  // A table from the program's resources; a missing resource gives an empty table.
  static TTranslationTable FromResource(const QString& aPath);

  // The translation, or an empty text when the table has none.
  QString Find(const QString& aEnglish) const;
  int Count() const { return int(mTranslations.size()); }

 private:
  void AddLine(const QString& aLine);

  QHash<QString, QString> mTranslations;  // case-folded English text -> translation
};
