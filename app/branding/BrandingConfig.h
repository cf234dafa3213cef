#pragma once

#include <QString>

struct TBrandingValues;

// The branding file "branding.config" beside the program: a "Config" object
// holding brand texts, sealed by "Hash" so that an edited file is refused and
// the built-in values stay. Answers are error texts, empty when all is well.
class TBrandingConfig {
 public:
  static QString FileName() { return QStringLiteral("branding.config"); }

  static QString Check(const QString& aJson);

  // The document with every "Hash" removed and a fresh "Hash" added at its
  // end, for preparing branding files; empty when no hash can be made.
  static QString UpdateHash(const QString& aJson);

  // Reads aFolder's branding file, when there is one, into aValues; members
  // of "Config" that are not strings and texts it does not name stay as they
  // are. Nothing changes unless the whole file is acceptable.
  static QString Load(const QString& aFolder, TBrandingValues& aValues);
  // The program folder's file into the process-wide values.
  static QString Load();

  // The file's text as the loader sees it: decoded by its byte-order mark,
  // else as UTF-8, with every line ended by CR LF.
  static QString FileText(const QByteArray& aBytes);
};
