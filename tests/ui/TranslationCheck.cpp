#include "tests/ui/TranslationCheck.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

// Numbers, addresses and the like need no translation.
bool HasWords(const QString& aText) {
  int letters = 0;
  for (const QChar c : aText) letters += c.isLetter() ? 1 : 0;
  return letters >= 2 && !aText.contains(QLatin1String("://")) && !aText.startsWith(QLatin1Char('$'));
}

QStringList ShownTexts(const QWidget& aScreen) {
  QStringList texts{aScreen.windowTitle()};
  for (const QWidget* widget : aScreen.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&aScreen)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) texts << box->title();
    texts << widget->toolTip() << widget->accessibleName();
  }
  return texts;
}

}  // namespace

TTranslationCheck::TTranslationCheck(quint16 aLanguageId) : mTranslator(QLocale(QLocale::English)) {
  mTranslator.SetLanguageId(aLanguageId);
}

QString TTranslationCheck::Suffix() const {
  switch (mTranslator.LanguageId()) {
    case TVantiroConfiguration2014Translator::kLanguageGerman:
      return QStringLiteral("de");
    case TVantiroConfiguration2014Translator::kLanguageDutch:
      return QStringLiteral("nl");
    default:
      return QStringLiteral("en");
  }
}

QString TTranslationCheck::Translate(const QString& aText) {
  const TTranslationTable* table = mTranslator.Table(mTranslator.LanguageId());
  if (table && HasWords(aText) && !mOutside.contains(aText) && table->Find(aText).isEmpty()) mMissing.insert(aText);
  return mTranslator.Translate(aText);
}

QStringList TTranslationCheck::Problems(const QWidget& aScreen) {
  QStringList problems;
  for (const QString& text : std::as_const(mMissing)) problems << QStringLiteral("no translation of \"%1\"").arg(text);
  mMissing.clear();
  const TTranslationTable* table = mTranslator.Table(mTranslator.LanguageId());
  if (!table) return problems;
  for (const QString& shown : ShownTexts(aScreen)) {
    const QString text = shown.trimmed();
    if (!HasWords(text)) continue;
    const QString translation = table->Find(text);
    if (!translation.isEmpty() && translation.compare(text, Qt::CaseInsensitive) != 0)
      problems << QStringLiteral("shown untranslated: \"%1\"").arg(text);
  }
  problems.sort();
  problems.removeDuplicates();
  return problems;
}
