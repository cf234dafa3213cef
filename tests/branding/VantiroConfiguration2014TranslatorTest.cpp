#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/branding/BrandingValues.h"
#include "app/branding/VantiroConfiguration2014Translator.h"

namespace {

using TTranslator = TVantiroConfiguration2014Translator;

// Every text the program passes to the translator.
QStringList TranslationKeys() {
  QFile file(QStringLiteral(RCT_SOURCE_DIR "/tests/branding/TranslationKeys.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList Placeholders(const QString& aText) {
  static const QRegularExpression kPlaceholder(QStringLiteral("\\$\\w+"));
  QStringList found;
  for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(aText)) found << match.captured();
  found.sort();
  return found;
}

class TranslatorTest : public ::testing::Test {
 protected:
  void TearDown() override { TBrandingValues::Current() = TBrandingValues(); }
  TTranslator mTranslator{QLocale(QLocale::English, QLocale::UnitedStates)};
};

TEST_F(TranslatorTest, TranslatesInTheCurrentLanguage) {
  const struct {
    quint16 Language;
    QString Identifier;
    QString Expected;
  } cases[] = {
      {19, "Sign in", "Aanmelden"},
      {7, "Sign in", "Anmelden"},
      {9, "Sign in", "Sign in"},
      {19, "sign IN", "Aanmelden"},
      {7, "SIGN IN", "Anmelden"},
      {19, "Unable to sign in", "Aanmelden is niet gelukt"},
      {7, "Unable to sign in", "Anmeldung fehlgeschlagen"},
      {9, "Enter your $BrandProductHeader credentials", "Enter your Pelmora credentials"},
      {19, "Enter your $BrandProductHeader credentials", "Voer uw Pelmora verificatiegegevens in"},
      {7, "Enter your $BrandProductHeader credentials", "Pelmora-Anmeldedaten eingeben"},
      {19, "$BrandApplication version", "Pelmora Recognition Configuration Tool versie"},
      {7, "Checking $Application", "$Application wird \u00fcberpr\u00fcft"},
      {19, "Fieldnames must be unique. $Field exists more than once",
       "Veldnamen moeten uniek zijn. $Field komt meer dan \u00e9\u00e9n keer voor"},
      {19, "A text the tables do not hold", "A text the tables do not hold"},
      {12, "Sign in", "Sign in"},
      {9, "$brandproductheader and $BRANDAPPLICATION", "$brandproductheader and $BRANDAPPLICATION"},
      {9, "$BrandProductHeader/$BrandProductHeader", "Pelmora/Pelmora"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Identifier.toStdString() + " in " + std::to_string(testCase.Language));
    mTranslator.SetLanguageId(testCase.Language);
    EXPECT_EQ(mTranslator.Translate(testCase.Identifier), testCase.Expected);
  }
}

TEST_F(TranslatorTest, FillsInTheBrandValuesOfTheMoment) {
  TBrandingValues::Current().ProductHeader = "Acme";
  TBrandingValues::Current().Application = "Acme Desk";
  const struct {
    quint16 Language;
    QString Identifier;
    QString Expected;
  } cases[] = {
      {9, "Enter your $BrandProductHeader credentials", "Enter your Acme credentials"},
      {7, "Enter your $BrandProductHeader credentials", "Acme-Anmeldedaten eingeben"},
      {19, "$BrandApplication is not installed on this computer",
       "Acme Desk is niet ge\u00efnstalleerd op deze computer"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Identifier.toStdString() + " in " + std::to_string(testCase.Language));
    mTranslator.SetLanguageId(testCase.Language);
    EXPECT_EQ(mTranslator.Translate(testCase.Identifier), testCase.Expected);
  }
  // The product header is filled in first, so a header naming the application gets it too.
  TBrandingValues::Current().ProductHeader = "$BrandApplication";
  EXPECT_EQ(mTranslator.Translate("$BrandProductHeader"), "Acme Desk");
}

TEST(Translator, TakesItsLanguageFromTheUserInterfaceLocale) {
  const struct {
    const char* Locale;
    quint16 Language;
    QString SignIn;
  } cases[] = {
      {"nl_NL", 19, "Aanmelden"}, {"nl_BE", 19, "Aanmelden"}, {"de_DE", 7, "Anmelden"},
      {"de_AT", 7, "Anmelden"},   {"de_CH", 7, "Anmelden"},   {"en_US", 9, "Sign in"},
      {"en_GB", 9, "Sign in"},    {"fr_FR", 9, "Sign in"},    {"C", 9, "Sign in"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Locale);
    const TTranslator translator{QLocale(QString::fromLatin1(testCase.Locale))};
    EXPECT_EQ(translator.LanguageId(), testCase.Language);
    EXPECT_EQ(TTranslator::LanguageIdOf(QLocale(QString::fromLatin1(testCase.Locale))), testCase.Language);
    EXPECT_EQ(translator.Translate("Sign in"), testCase.SignIn);
  }
}

TEST_F(TranslatorTest, HasTablesForDutchAndGermanOnly) {
  EXPECT_NE(mTranslator.Table(19), nullptr);
  EXPECT_NE(mTranslator.Table(7), nullptr);
  EXPECT_EQ(mTranslator.Table(9), nullptr);
  const QMap<quint16, QString> captions{{19, "Nederlands"}, {7, "Deutsch"}};
  EXPECT_EQ(mTranslator.LanguageCaptions(), captions);
}

TEST_F(TranslatorTest, BothTablesTranslateEveryTextOfTheProgram) {
  const QStringList keys = TranslationKeys();
  ASSERT_EQ(keys.size(), 402);
  QSet<QString> folded;
  for (const QString& key : keys) folded.insert(key.toCaseFolded());
  EXPECT_EQ(folded.size(), keys.size());
  for (const quint16 language : {quint16(19), quint16(7)}) {
    SCOPED_TRACE(language);
    const TTranslationTable* table = mTranslator.Table(language);
    ASSERT_NE(table, nullptr);
    // The fixed texts come first; the program's later texts extend both tables alike.
    EXPECT_GE(table->Count(), keys.size());
    EXPECT_EQ(table->Count(), mTranslator.Table(language == 19 ? 7 : 19)->Count());
    for (const QString& key : keys) {
      SCOPED_TRACE(key.toStdString());
      const QString translation = table->Find(key);
      EXPECT_FALSE(translation.isEmpty());
      EXPECT_EQ(Placeholders(translation), Placeholders(key));
      EXPECT_FALSE(translation.contains(u'\r') || translation.contains(u'\n'));
    }
  }
}

}  // namespace
