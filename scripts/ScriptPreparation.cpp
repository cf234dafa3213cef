#include "scripts/ScriptPreparation.h"

#include <QLocale>

#include "scripts/ScreenpopArguments.h"

namespace {

bool IsUnreserved(char aByte) {
  return (aByte >= 'A' && aByte <= 'Z') || (aByte >= 'a' && aByte <= 'z') || (aByte >= '0' && aByte <= '9') ||
         aByte == '-' || aByte == '.' || aByte == '_' || aByte == '~';
}

bool IsAddressField(const QString& aLabel,
                    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray* aDatasourceFields) {
  if (!aDatasourceFields) return false;
  for (const auto& field : *aDatasourceFields)
    if (field.FieldLabel.compare(aLabel, Qt::CaseInsensitive) == 0) return field.FieldType == QLatin1String("Uri");
  return false;
}

// Every text of the script that placeholders are replaced in, but the web page,
// which has its own encoding rule. The arguments are split before anything is
// filled in, so a caller's value stays inside its own argument: it can
// neither add one nor take one away.
template <typename TVisit>
void ForEachPlainText(TVantiro2014CommunicationReplicatorScriptRecord& aScript, QStringList& aArguments,
                      TVisit aVisit) {
  aVisit(aScript.ApplicationExePath);
  for (QString& argument : aArguments) aVisit(argument);
  for (auto& keystroke : aScript.KeyStrokes) aVisit(keystroke.ExtraValue);
}

void ReplaceInParameters(TVantiro2014CommunicationReplicatorScriptRecord& aScript, const QString& aPlaceholder,
                         const QString& aValue) {
  for (auto& parameter : aScript.CSDParams) {
    QString text = ValueAsScriptText(parameter.Value);
    parameter.Value = text.replace(aPlaceholder, aValue, Qt::CaseInsensitive);
  }
}

void Replace(TVantiro2014CommunicationReplicatorScriptRecord& aScript, QStringList& aArguments,
             const QString& aPlaceholder, const QString& aValue, const QString& aWebPageValue) {
  ReplaceInParameters(aScript, aPlaceholder, aValue);
  ForEachPlainText(aScript, aArguments,
                   [&](QString& aText) { aText.replace(aPlaceholder, aValue, Qt::CaseInsensitive); });
  aScript.WebPage.replace(aPlaceholder, aWebPageValue, Qt::CaseInsensitive);
}

}  // namespace

QString UrlEncode(const QString& aText) {
  static const char kHex[] = "0123456789ABCDEF";
  QString encoded;
  for (const char byte : aText.toUtf8()) {
    if (IsUnreserved(byte)) {
      encoded += QLatin1Char(byte);
    } else {
      const auto unit = static_cast<unsigned char>(byte);
      encoded += QLatin1Char('%');
      encoded += QLatin1Char(kHex[unit >> 4]);
      encoded += QLatin1Char(kHex[unit & 0xF]);
    }
  }
  return encoded;
}

QString ValueAsScriptText(const TVantiro2014CommunicationValue& aValue) {
  switch (aValue.Kind()) {
    case TVantiro2014CommunicationValue::eKindText: return aValue.Text();
    case TVantiro2014CommunicationValue::eKindInteger: return QString::number(aValue.Integer());
    case TVantiro2014CommunicationValue::eKindReal: return RealToListText(aValue.Real(), QLocale::system());
    case TVantiro2014CommunicationValue::eKindBoolean:
      return aValue.Boolean() ? QStringLiteral("-1") : QStringLiteral("0");
    case TVantiro2014CommunicationValue::eKindEmpty: break;
  }
  return {};
}

QString RemoveRecognitionPlaceholders(const QString& aText) {
  QString text = aText;
  for (;;) {
    const qsizetype open = text.indexOf(QLatin1String("$("));
    if (open < 0) return text;
    const qsizetype close = text.indexOf(QLatin1Char(')'), open);
    if (close < 0) return text;
    text.remove(open, close - open + 1);
  }
}

void PrepareScriptFields(TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                         const TVantiro2014CommunicationIdentifierValueRecordArray& aRecognitionFields,
                         const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields,
                         const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray* aDatasourceFields) {
  aScript.RecognitionFields = aRecognitionFields;
  aScript.CallFields = aCallFields;
  QStringList arguments = SplitArguments(aScript.ApplicationArguments, true);
  for (const auto& field : aRecognitionFields) {
    const QString value = ValueAsScriptText(field.Value);
    const bool asAddress = value.toLower().startsWith(QLatin1String("http")) ||
                           IsAddressField(field.Identifier, aDatasourceFields);
    Replace(aScript, arguments, QStringLiteral("$(") + field.Identifier + u')', value,
            asAddress ? value : UrlEncode(value));
  }
  for (const auto& field : aCallFields) {
    const QString value = ValueAsScriptText(field.Value);
    Replace(aScript, arguments, QStringLiteral("#(") + field.Identifier + u')', value, UrlEncode(value));
  }
  for (auto& parameter : aScript.CSDParams)
    parameter.Value = RemoveRecognitionPlaceholders(ValueAsScriptText(parameter.Value));
  ForEachPlainText(aScript, arguments, [](QString& aText) { aText = RemoveRecognitionPlaceholders(aText); });
  aScript.ApplicationArguments = JoinArguments(arguments);
  aScript.WebPage = RemoveRecognitionPlaceholders(aScript.WebPage);
}
