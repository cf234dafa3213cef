#pragma once

#include <QList>
#include <QString>

// An ODBC or OLE DB connection string: "key=value" attributes split by ";",
// a value optionally in braces ("}}" for a brace inside) or quotes (doubled
// inside), which may then hold ";".
class TConnectionString {
 public:
  struct TAttribute {
    QString Text;  // as written, without the ";" that ends it
    QString Key;   // trimmed; empty for text without "="
    QString Value; // without the enclosing braces or quotes
  };

  static QList<TAttribute> Split(const QString& aConnectionString);
  // "PWD", "Password", "Jet OLEDB:Database Password", ... in any case.
  static bool IsPasswordKey(const QString& aKey);
  // For display: every password value becomes "********"; the rest stays as written.
  static QString Masked(const QString& aConnectionString);
  // The string without its password attributes; the first password's key
  // and value are given back.
  static QString WithoutPassword(const QString& aConnectionString, QString& aKey, QString& aPassword);
  // aConnectionString with aKey={aPassword} appended (nothing when aPassword is empty).
  static QString WithPassword(const QString& aConnectionString, const QString& aKey, const QString& aPassword);
};
