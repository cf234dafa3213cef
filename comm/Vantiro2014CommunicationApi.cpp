#include "comm/Vantiro2014CommunicationApi.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "comm/RealDigits.h"

namespace {

template <typename TEnum, std::size_t N>
QString TextOf(const std::array<const char*, N>& aTexts, TEnum aValue) {
  const auto index = static_cast<std::size_t>(aValue);
  return index < N ? QString::fromLatin1(aTexts[index]) : QString();
}

bool IsLatin1Text(QStringView aText, const char* aLatin1) {
  qsizetype i = 0;
  for (; aLatin1[i] != 0; ++i)
    if (i == aText.size() || aText[i].unicode() != static_cast<unsigned char>(aLatin1[i])) return false;
  return i == aText.size();
}

template <std::size_t N>
int IndexOfText(const std::array<const char*, N>& aTexts, QStringView aText) {
  if (aText.isEmpty()) return -1;
  // Most texts are written as they are listed.
  for (std::size_t i = 0; i < N; ++i)
    if (IsLatin1Text(aText, aTexts[i])) return int(i);
  // Texts equal but for case have the same length: most candidates end there.
  for (std::size_t i = 0; i < N; ++i)
    if (const QLatin1String text(aTexts[i]); text.size() == aText.size() && aText.compare(text, Qt::CaseInsensitive) == 0)
      return int(i);
  return -1;
}

constexpr std::array<const char*, 4> kApplicationTexts = {"Client", "RecognitionConfigurationTool", "CRMConnector",
                                                          ""};
constexpr std::array<const char*, 9> kUpdateTypeTexts = {
    "All",    "ApplicationName",     "ClientNotification", "Enabled",        "NumberSettings",
    "Scripts", "SynchronizationInfo", "Synchronize",        "ReplicatorName"};
constexpr std::array<const char*, 12> kLogTypeTags = {"[TO]",   "[KU]", "[MI]",     "[SC]",   "[PL]", "[MK]",
                                                      "[PIPE]", "[DS]", "[RUCS]", "[CLIENT]", "[PILO]", "[OT]"};
constexpr std::array<const char*, 6> kScriptTypeTexts = {"ServerCSD",       "CSD",         "FindApplication",
                                                         "OpenApplication", "OpenWebPage", ""};
constexpr std::array<const char*, 10> kFieldTypeTexts = {"Phone number", "Name",        "Email", "Address",
                                                         "City",         "Country",     "Destination",
                                                         "Uri",          "Organization", "Custom field"};

// The text a value takes in a name=value list; an empty kind has none.
bool ValueToListText(const TVantiro2014CommunicationValue& aValue, const QLocale& aLocale, QString& aText) {
  switch (aValue.Kind()) {
    case TVantiro2014CommunicationValue::eKindText:
      aText = aValue.Text();
      return true;
    case TVantiro2014CommunicationValue::eKindInteger:
      aText = QString::number(aValue.Integer());
      return true;
    case TVantiro2014CommunicationValue::eKindReal:
      aText = RealToListText(aValue.Real(), aLocale);
      return true;
    case TVantiro2014CommunicationValue::eKindBoolean:
      aText = aValue.Boolean() ? QStringLiteral("-1") : QStringLiteral("0");
      return true;
    case TVantiro2014CommunicationValue::eKindEmpty:
      break;
  }
  return false;
}

bool NeedsQuotes(const QString& aItem) {
  for (const QChar c : aItem)
    if (c.unicode() <= u' ' || c == u',' || c == u'"') return true;
  return false;
}

// Every pair of aA has its namesake of the same occurrence in aB, with an
// equal value. Matching occurrences (rather than always the first namesake)
// keeps a list with a repeated identifier equal to itself.
bool ContainedIn(const TVantiro2014CommunicationIdentifierValueRecordArray& aA,
                 const TVantiro2014CommunicationIdentifierValueRecordArray& aB) {
  for (qsizetype i = 0; i < aA.size(); ++i) {
    const QString& identifier = aA[i].Identifier;
    qsizetype occurrence = 0;
    for (qsizetype j = 0; j < i; ++j)
      if (aA[j].Identifier == identifier) ++occurrence;
    const auto* match = static_cast<const TVantiro2014CommunicationIdentifierValueRecord*>(nullptr);
    for (const auto& other : aB) {
      if (other.Identifier != identifier) continue;
      if (occurrence-- == 0) {
        match = &other;
        break;
      }
    }
    if (!match || !(match->Value == aA[i].Value)) return false;
  }
  return true;
}

template <typename TList, typename TEqual>
bool ListsEqual(const TList& aA, const TList& aB, TEqual aEqual) {
  if (aA.size() != aB.size()) return false;
  for (qsizetype i = 0; i < aA.size(); ++i)
    if (!aEqual(aA[i], aB[i])) return false;
  return true;
}

}  // namespace

QString ApplicationEnumToText(TVantiro2014CommunicationApplicationEnum aValue) {
  return TextOf(kApplicationTexts, aValue);
}
QString UpdateTypeToText(TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aValue) {
  return TextOf(kUpdateTypeTexts, aValue);
}
QString LogTypeToTag(TVantiro2014CommunicationLogTypeEnum aValue) { return TextOf(kLogTypeTags, aValue); }
QString ScriptTypeToText(TVantiro2014CommunicationReplicatorScriptTypeEnum aValue) {
  return TextOf(kScriptTypeTexts, aValue);
}
QString DatasourceFieldTypeToText(TVantiro2014CommunicationDatasourceFieldTypeEnum aValue) {
  return TextOf(kFieldTypeTexts, aValue);
}

TVantiro2014CommunicationDatasourceFieldTypeEnum DatasourceFieldTypeFromText(const QString& aText) {
  const int index = IndexOfText(kFieldTypeTexts, aText);
  return index < 0 ? eVantiro2014CommunicationDatasourceFieldTypeCustomField
                   : static_cast<TVantiro2014CommunicationDatasourceFieldTypeEnum>(index);
}

TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptTypeFromText(const QString& aText) {
  return ScriptTypeFromText(QStringView(aText));
}

TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptTypeFromText(QStringView aText) {
  const int index = IndexOfText(kScriptTypeTexts, aText);
  return index < 0 ? eVantiro2014CommunicationReplicatorScriptTypeNone
                   : static_cast<TVantiro2014CommunicationReplicatorScriptTypeEnum>(index);
}

const QStringList& CallFieldIdentifiers() {
  static const QStringList identifiers = {"Caller number", "Caller name",     "Device number", "Device name",
                                          "Ddi number",    "Ddi name",        "CallRecordingId", "Last contact",
                                          "Start time",    "Application name"};
  return identifiers;
}

const QStringList& CommandNames() {
  static const QStringList names = {
      "token",         "signin",          "signinrefresh",    "signout",          "usersettings",
      "setclientsettings", "products",    "getclientreplicatorlist", "clientreplicatorinfo", "searchnumber",
      "lookupnumber",  "integration",     "triggerscript",    "createreplicator", "deletereplicator",
      "enablereplicator", "getreplicatorlist", "getreplicatorlistnolog", "updatereplicator",
      "synchronizereplicator", "crmapplication", "crmdatasource", "log", "bulklog", "peek"};
  return names;
}

TVantiro2014CommunicationValue GetIdentifierValue(const TVantiro2014CommunicationIdentifierValueRecordArray& aList,
                                                  const QString& aIdentifier,
                                                  const TVantiro2014CommunicationValue& aDefault) {
  for (const auto& pair : aList)
    if (pair.Identifier == aIdentifier) return pair.Value;
  return aDefault;
}

void SetIdentifierValue(TVantiro2014CommunicationIdentifierValueRecordArray& aList, const QString& aIdentifier,
                        const TVantiro2014CommunicationValue& aValue) {
  for (auto& pair : aList) {
    if (pair.Identifier == aIdentifier) {
      pair.Value = aValue;
      return;
    }
  }
  aList.append({aIdentifier, aValue});
}

bool IdentifierValueArraysEqual(const TVantiro2014CommunicationIdentifierValueRecordArray& aA,
                                const TVantiro2014CommunicationIdentifierValueRecordArray& aB) {
  return aA.size() == aB.size() && ContainedIn(aA, aB) && ContainedIn(aB, aA);
}

QString StringsToCommaText(const QStringList& aItems) {
  // A lone empty item must stay visible.
  if (aItems.size() == 1 && aItems.first().isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  parts.reserve(aItems.size());
  for (const QString& item : aItems) {
    if (!NeedsQuotes(item)) {
      parts.append(item);
      continue;
    }
    QString quoted = item;
    quoted.replace(u'"', QStringLiteral("\"\""));
    parts.append(u'"' + quoted + u'"');
  }
  return parts.join(u',');
}

QString IdentifierValueArrayToCommaText(const TVantiro2014CommunicationIdentifierValueRecordArray& aList) {
  return IdentifierValueArrayToCommaText(aList, QLocale::system());
}

QString IdentifierValueArrayToCommaText(const TVantiro2014CommunicationIdentifierValueRecordArray& aList,
                                        const QLocale& aLocale) {
  // name=value items; a name met again (in any letter case) replaces the
  // earlier value in place, and an empty text removes the item.
  QStringList names;
  QStringList values;
  for (const auto& pair : aList) {
    QString text;
    if (pair.Identifier.isEmpty() || !ValueToListText(pair.Value, aLocale, text)) continue;
    qsizetype index = -1;
    for (qsizetype i = 0; i < names.size() && index < 0; ++i)
      if (names[i].compare(pair.Identifier, Qt::CaseInsensitive) == 0) index = i;
    if (index >= 0 && text.isEmpty()) {
      names.removeAt(index);
      values.removeAt(index);
    } else if (index >= 0) {
      values[index] = text;
    } else if (!text.isEmpty()) {
      names.append(pair.Identifier);
      values.append(text);
    }
  }
  QStringList items;
  for (qsizetype i = 0; i < names.size(); ++i) items.append(names[i] + u'=' + values[i]);
  return StringsToCommaText(items);
}

// Digits stay ASCII and the sign a plain minus, as the CSD libraries read
// them; only the decimal separator is the locale's. No real of ours needs
// more than 15 significant digits, so the plain form loses nothing.
QString RealToListText(double aValue, const QLocale& aLocale) {
  if (!std::isfinite(aValue)) return QStringLiteral("0");  // as the codec writes them: there is no form for these
  QString text = QString::fromLatin1(RealDigits15(aValue).PlainText());
  text.replace(u'.', aLocale.decimalPoint());
  return text;
}

bool RealFromListText(const QString& aText, double& aValue, const QLocale& aLocale) {
  const QString separator = aLocale.decimalPoint();
  const qsizetype at = aText.indexOf(separator);
  QString digits = aText;
  if (at >= 0) digits.replace(at, separator.size(), u'.');
  std::string ascii;
  for (const QChar c : digits) {
    if (c.unicode() > 127) return false;
    ascii += char(c.unicode());
  }
  // Only what the writer writes: [-]digits[.digits].
  const std::size_t integerStart = ascii.starts_with('-') ? 1 : 0;
  const std::size_t point = ascii.find('.');
  const std::size_t integerEnd = point == std::string::npos ? ascii.size() : point;
  const auto allDigits = [&](std::size_t aFrom, std::size_t aTo) {
    if (aFrom >= aTo) return false;
    for (std::size_t i = aFrom; i < aTo; ++i)
      if (ascii[i] < '0' || ascii[i] > '9') return false;
    return true;
  };
  if (!allDigits(integerStart, integerEnd) || (point != std::string::npos && !allDigits(point + 1, ascii.size())))
    return false;
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return false;
  aValue = value;
  return true;
}

bool DatasourceFieldArraysEqual(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aA,
                                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aB) {
  return ListsEqual(aA, aB, [](const auto& a, const auto& b) {
    return a.FieldLabel == b.FieldLabel && a.Identifier == b.Identifier && a.FieldType == b.FieldType &&
           a.FieldDefinition == b.FieldDefinition;
  });
}

bool KeystrokeArraysEqual(const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aA,
                          const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray& aB) {
  return ListsEqual(aA, aB, [](const auto& a, const auto& b) {
    return a.Modifiers == b.Modifiers && a.VirtualKey == b.VirtualKey && a.ExtraValue == b.ExtraValue;
  });
}

bool CSDFieldArraysEqual(const TVantiro2014CommunicationScriptCSDFieldRecordArray& aA,
                         const TVantiro2014CommunicationScriptCSDFieldRecordArray& aB) {
  return ListsEqual(aA, aB, [](const auto& a, const auto& b) {
    return a.Identifier == b.Identifier && a.DefaultValue == b.DefaultValue && a.ValueType == b.ValueType &&
           a.PresentationType == b.PresentationType && a.Options == b.Options;
  });
}

bool ScriptRecordArraysEqual(const TVantiro2014CommunicationReplicatorScriptRecordArray& aA,
                             const TVantiro2014CommunicationReplicatorScriptRecordArray& aB) {
  return ListsEqual(aA, aB, [](const auto& a, const auto& b) {
    return a.Name == b.Name && a.SubHeader == b.SubHeader && a.ScriptType == b.ScriptType &&
           a.ScriptSubType == b.ScriptSubType && a.XmlFile == b.XmlFile && a.Enabled == b.Enabled &&
           a.Primary == b.Primary && a.CSDFileName == b.CSDFileName &&
           IdentifierValueArraysEqual(a.CSDParams, b.CSDParams) &&
           CSDFieldArraysEqual(a.CSDParamDefinitions, b.CSDParamDefinitions) &&
           a.ApplicationCaption == b.ApplicationCaption && a.ApplicationExePath == b.ApplicationExePath &&
           a.ApplicationStartWhenNotActive == b.ApplicationStartWhenNotActive &&
           a.ApplicationArguments == b.ApplicationArguments && a.WebPage == b.WebPage &&
           KeystrokeArraysEqual(a.KeyStrokes, b.KeyStrokes) && a.AutoExecute == b.AutoExecute &&
           a.LastModified == b.LastModified;
  });
}

bool NotificationTemplatesEqual(const TVantiro2014CommunicationNotificationTemplateRecord& aA,
                                const TVantiro2014CommunicationNotificationTemplateRecord& aB) {
  return aA.Header == aB.Header && aA.Body == aB.Body;
}

// ---- reading a comma text ---------------------------------------------------------

namespace {

bool IsSeparator(QChar aCharacter) { return aCharacter == u',' || aCharacter.unicode() <= u' '; }

// The quoted item starting at aPosition (on its opening quote); aPosition ends after the closing quote.
QString QuotedItem(const QString& aText, qsizetype& aPosition) {
  QString item;
  for (++aPosition; aPosition < aText.size(); ++aPosition) {
    if (aText[aPosition] != u'"') {
      item += aText[aPosition];
    } else if (aPosition + 1 < aText.size() && aText[aPosition + 1] == u'"') {
      item += u'"';
      ++aPosition;
    } else {
      ++aPosition;
      break;
    }
  }
  return item;
}

}  // namespace

QStringList StringsFromCommaText(const QString& aCommaText) {
  QStringList items;
  qsizetype position = 0;
  const qsizetype size = aCommaText.size();
  while (position < size && aCommaText[position].unicode() <= u' ') ++position;
  while (position < size) {
    if (aCommaText[position] == u'"') {
      items.append(QuotedItem(aCommaText, position));
    } else {
      const qsizetype start = position;
      while (position < size && !IsSeparator(aCommaText[position])) ++position;
      items.append(aCommaText.mid(start, position - start));
    }
    while (position < size && aCommaText[position].unicode() <= u' ') ++position;
    if (position < size && aCommaText[position] == u',') {
      // A comma ends the item; one right at the end still leaves an empty item.
      ++position;
      while (position < size && aCommaText[position].unicode() <= u' ') ++position;
      if (position == size) items.append(QString());
    }
  }
  return items;
}
