/*
 * Finds references to recognition fields that do not exist and writes the summary text for
 * scripts. The search works by elimination: WithoutKnownFields takes the placeholders of the known
 * fields out of a copy, and the first placeholder still left is reported by name. The summary is
 * separate from this and reads the scripts directly, one line for each.
 */
#include "wizard/steps/ScriptStepRules.h"

namespace {

QString Message(const QString& aText, const QString& aName, const TScriptStepRules::TTranslate& aTranslate) {
  return aTranslate(aText) + QStringLiteral(": ") + aName;
}

}  // namespace

// In "x=$(City)" the "$(" is at 2 and the ")" at 8, so four characters from position 4 are
// returned: "City". An empty placeholder "$()" gives an empty name, which callers treat as nothing
// found.
QString TScriptStepRules::FirstPlaceholderName(const QString& aText) {
  const qsizetype open = aText.indexOf(QStringLiteral("$("));
  const qsizetype close = aText.indexOf(QLatin1Char(')'));
  if (open < 0 || close < 0 || open >= close) return {};
  return aText.mid(open + 2, close - open - 2);
}

// Works on a copy, so the script being checked keeps its placeholders.
TScriptStepRules::TScript TScriptStepRules::WithoutKnownFields(const TScript& aScript, const TFields& aFields) {
  TScript copy = aScript;
  for (const auto& field : aFields) {
    const QString placeholder = QStringLiteral("$(") + field.FieldLabel + QLatin1Char(')');
    // Only values of the text kind are rewritten; assigning a text to the others would change
    // their kind.
    for (auto& parameter : copy.CSDParams)
      if (parameter.Value.Kind() == TVantiro2014CommunicationValue::eKindText)
        parameter.Value = parameter.Value.Text().remove(placeholder, Qt::CaseInsensitive);
    copy.ApplicationArguments.remove(placeholder, Qt::CaseInsensitive);
    copy.WebPage.remove(placeholder, Qt::CaseInsensitive);
    // An extra value is compared as a whole, not searched: it is cleared only when it consists of
    // exactly one known placeholder.
    for (auto& keystroke : copy.KeyStrokes)
      if (keystroke.ExtraValue.compare(placeholder, Qt::CaseInsensitive) == 0) keystroke.ExtraValue.clear();
  }
  return copy;
}

QString TScriptStepRules::FindUnknownRecognitionField(const TScript& aScript, const TFields& aFields,
                                                      const TTranslate& aTranslate) {
  const TScript copy = WithoutKnownFields(aScript, aFields);
  // Only the texts that belong to the script's type are checked, so a web page left in a script
  // that opens an application does not stop it.
  switch (copy.ScriptType) {
    case eVantiro2014CommunicationReplicatorScriptTypeServerCSD:
    case eVantiro2014CommunicationReplicatorScriptTypeCSD:
      for (const auto& parameter : copy.CSDParams) {
        const QString name = FirstPlaceholderName(parameter.Value.Text());
        if (!name.isEmpty())
          return Message(QStringLiteral("Unknown recognition field in script parameters"), name, aTranslate);
      }
      break;
    case eVantiro2014CommunicationReplicatorScriptTypeOpenApplication:
      if (const QString name = FirstPlaceholderName(copy.ApplicationArguments); !name.isEmpty())
        return Message(QStringLiteral("Unknown recognition field in application arguments"), name, aTranslate);
      break;
    case eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage:
      if (const QString name = FirstPlaceholderName(copy.WebPage); !name.isEmpty())
        return Message(QStringLiteral("Unknown recognition field in webpage"), name, aTranslate);
      break;
    // Other types have no text of their own to check here, but still go on to the keystrokes.
    default:
      break;
  }
  // Keystrokes are checked for every type, after the type's own texts, so an unknown field in
  // those is reported first.
  for (const auto& keystroke : copy.KeyStrokes)
    if (const QString name = FirstPlaceholderName(keystroke.ExtraValue); !name.isEmpty())
      return Message(QStringLiteral("Unknown recognition field in keys"), name, aTranslate);
  return {};
}

QString TScriptStepRules::ScriptDescription(const TScript& aScript, const TTranslate& aTranslate) {
  const QString space = QStringLiteral(" ");
  switch (aScript.ScriptType) {
    case eVantiro2014CommunicationReplicatorScriptTypeFindApplication: {
      const bool hasPath = !aScript.ApplicationExePath.isEmpty();
      const bool hasCaption = !aScript.ApplicationCaption.isEmpty();
      // With neither a path nor a caption there is nothing to name, and the summary line ends
      // after the script's name and colon.
      if (!hasPath && !hasCaption) return {};
      QString text = aTranslate(QStringLiteral("Perform an action in application"));
      if (hasPath) text += space + aScript.ApplicationExePath;
      // Untranslated, the path crm.exe and the caption Orders give "Perform an action in
      // application crm.exe with caption Orders".
      if (hasCaption) text += space + aTranslate(QStringLiteral("with caption")) + space + aScript.ApplicationCaption;
      return text;
    }
    case eVantiro2014CommunicationReplicatorScriptTypeOpenApplication:
      return aTranslate(QStringLiteral("Open application")) + space + aScript.ApplicationExePath;
    case eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage:
      return aTranslate(QStringLiteral("Open webpage")) + space + aScript.WebPage;
    default:
      return {};
  }
}

QString TScriptStepRules::SummaryScriptsText(const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts,
                                             const TTranslate& aTranslate) {
  if (aScripts.isEmpty()) return aTranslate(QStringLiteral("No scripts defined"));
  QString text;
  for (const TScript& script : aScripts) {
    text += script.Name + QStringLiteral(": ") + ScriptDescription(script, aTranslate);
    // Three keystrokes add " [+ 3 keystrokes]"; without keystrokes the line has no bracket at all.
    if (!script.KeyStrokes.isEmpty())
      text += QStringLiteral(" [+ ") + QString::number(script.KeyStrokes.size()) + QLatin1Char(' ') +
              aTranslate(QStringLiteral("keystrokes")) + QLatin1Char(']');
    text += QChar(13);
  }
  return text;
}
