#pragma once

#include <QString>

#include "tools/local-service-sim/SourceTable.h"

// A delimited text file as the local service reads it for a "csv/text file"
// recognition: the first line names the columns, every further non-empty
// line is a record. Fields may be enclosed in the text delimiter (which is
// doubled inside), and then hold separators and line breaks.
struct TTextFileTable : TSourceTable {
  using TSourceTable::TSourceTable;

  // aSeparator and aDelimiter as the settings give them ("FieldSeparator",
  // "TextDelimiter"); an empty separator is guessed from the first line, an
  // empty delimiter is the double quote. aMaxRows < 0 keeps every row.
  // False with a reason the user can act on when the file cannot be read.
  static bool Read(const QString& aFileName, const QString& aSeparator, const QString& aDelimiter, qint64 aMaxRows,
                   TSourceTable& aTable, QString& aError);

  // The table of text already read (exposed for tests).
  static TTextFileTable Parse(const QString& aText, QChar aSeparator, QChar aDelimiter, qint64 aMaxRows);
  static QChar GuessSeparator(const QString& aText, QChar aDelimiter);
};
