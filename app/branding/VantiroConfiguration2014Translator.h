#pragma once

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QString>

#include "app/branding/TranslationTable.h"

// Passes every user-visible English text through the built-in Dutch or German
// table of the current language, then fills in the brand placeholders. Any
// language without a table shows the English text.
class TVantiroConfiguration2014Translator {
 public:
  static constexpr quint16 kLanguageGerman = 7;
  static constexpr quint16 kLanguageEnglish = 9;
  static constexpr quint16 kLanguageDutch = 19;

  // The language of aUserInterfaceLocale; both built-in tables are loaded.
  explicit TVantiroConfiguration2014Translator(const QLocale& aUserInterfaceLocale = UserInterfaceLocale());

  // The user's interface language: the first of the session's preferred languages.
  static QLocale UserInterfaceLocale();
  // The primary language id of a locale, as the tables are numbered.
  static quint16 LanguageIdOf(const QLocale& aLocale);

  quint16 LanguageId() const { return mLanguageId; }
  void SetLanguageId(quint16 aLanguageId) { mLanguageId = aLanguageId; }

  QString Translate(const QString& aIdentifier) const;

  // The table of a language, or nothing when it has none.
  const TTranslationTable* Table(quint16 aLanguageId) const;
  const QMap<quint16, QString>& LanguageCaptions() const { return mLanguageCaptions; }

 private:
  QString Lookup(const QString& aIdentifier) const;

  quint16 mLanguageId = kLanguageEnglish;
  QHash<QString, TTranslationTable> mLanguageTranslations;  // language id as decimal text -> table
  QMap<quint16, QString> mLanguageCaptions;
};
