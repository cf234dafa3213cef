/*
 * Loads the Dutch and German tables when a translator is built and answers each text from the
 * table of the current language. Translate first asks Lookup, which falls back to the English
 * text, and then fills in the brand texts, so placeholders work in translated and untranslated
 * texts alike. Both tables stay loaded, so SetLanguageId takes effect at the next call.
 */
#include "app/branding/VantiroConfiguration2014Translator.h"

#include <QStringList>

#include "app/branding/BrandingValues.h"

// The tables are compiled into a static library; registering them by name
// keeps the linker from dropping them. Outside any namespace, as the macro needs.
static void RegisterTableResources() {
  // The initialiser of a static local runs once, however many translators are built.
  static const bool kRegistered = [] {
    Q_INIT_RESOURCE(Translations);
    return true;
  }();
  (void)kRegistered;
}

namespace {

struct TBuiltInTable {
  quint16 LanguageId;
  const char* Resource;
  const char* Caption;
};

// English has no row here, so Table(9) gives nullptr and its texts pass through unchanged.
constexpr TBuiltInTable kBuiltInTables[] = {
    {TVantiroConfiguration2014Translator::kLanguageDutch, ":/Text/LANG_NEDERLANDS", "Nederlands"},
    {TVantiroConfiguration2014Translator::kLanguageGerman, ":/Text/LANG_DEUTSCH", "Deutsch"},
};

QString TableKey(quint16 aLanguageId) { return QString::number(aLanguageId); }

}  // namespace

TVantiroConfiguration2014Translator::TVantiroConfiguration2014Translator(const QLocale& aUserInterfaceLocale)
    : mLanguageId(LanguageIdOf(aUserInterfaceLocale)) {
  RegisterTableResources();
  for (const TBuiltInTable& table : kBuiltInTables) {
    mLanguageTranslations.insert(TableKey(table.LanguageId),
                                 TTranslationTable::FromResource(QString::fromLatin1(table.Resource)));
    mLanguageCaptions.insert(table.LanguageId, QString::fromUtf8(table.Caption));
  }
}

QLocale TVantiroConfiguration2014Translator::UserInterfaceLocale() {
  const QStringList languages = QLocale::system().uiLanguages();
  // The check comes first because first() must not be called on an empty list.
  return languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
}

quint16 TVantiroConfiguration2014Translator::LanguageIdOf(const QLocale& aLocale) {
  switch (aLocale.language()) {
    case QLocale::Dutch: return kLanguageDutch;
    case QLocale::German: return kLanguageGerman;
    default: return kLanguageEnglish;
  }
}

const TTranslationTable* TVantiroConfiguration2014Translator::Table(quint16 aLanguageId) const {
  const auto found = mLanguageTranslations.constFind(TableKey(aLanguageId));
  // The pointer leads into the hash, which only the constructor fills, so it must not be kept
  // beyond the translator's life.
  return found != mLanguageTranslations.cend() ? &*found : nullptr;
}

QString TVantiroConfiguration2014Translator::Lookup(const QString& aIdentifier) const {
  const TTranslationTable* table = Table(mLanguageId);
  const QString translation = table ? table->Find(aIdentifier) : QString();
  return translation.isEmpty() ? aIdentifier : translation;
}

QString TVantiroConfiguration2014Translator::Translate(const QString& aIdentifier) const {
  const TBrandingValues& branding = TBrandingValues::Current();
  QString text = Lookup(aIdentifier);
  // Filling in comes after the lookup because keys are compared with aIdentifier as passed, its
  // placeholders still in it.
  text.replace(QLatin1String("$BrandProductHeader"), branding.ProductHeader);
  text.replace(QLatin1String("$BrandApplication"), branding.Application);
  return text;
}
