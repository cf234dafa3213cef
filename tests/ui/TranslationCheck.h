#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "app/branding/VantiroConfiguration2014Translator.h"

class QWidget;

// Translates like the program does in one language and notes every text the
// program asked for that the table does not have, and every English text of
// the table that a screen shows untranslated.
class TTranslationCheck {
 public:
  explicit TTranslationCheck(quint16 aLanguageId);

  quint16 LanguageId() const { return mTranslator.LanguageId(); }
  // "en", "de" or "nl", for file names.
  QString Suffix() const;
  QString Translate(const QString& aText);
  // A text that comes from outside (a service's error, user data): passed
  // through the table when it has an entry, never expected to have one.
  void AcceptOutsideText(const QString& aText) { mOutside.insert(aText); }

  // The texts asked for since the last call that have no entry, and the
  // visible texts of aScreen that are English texts the table translates.
  QStringList Problems(const QWidget& aScreen);

 private:
  TVantiroConfiguration2014Translator mTranslator;
  QSet<QString> mMissing;
  QSet<QString> mOutside;
};
