/*
 * Fills a record with the data sources of one definition by walking its XML with nested callbacks.
 * Read appends one entry per "datasource" child of the root; ReadDatasourceElement picks a handler
 * by element name, and the handler reads its element through the shared mXml. A handler returns
 * false to call the file unreadable and true to go on, also where it ignores what it found.
 * Handlers that need several children gather them first and store afterwards, so those children
 * may come in any order.
 */
#include "models/ApplicationDefinitionReader.h"

#include <optional>

#include "scripts/DefinitionXmlReader.h"

TApplicationDefinitionReader::TApplicationDefinitionReader(const QByteArray& aXml, int aLanguageId)
    : mXml(std::make_unique<TDefinitionXmlReader>(aXml)), mLanguageId(aLanguageId) {}

// Defined here, where TDefinitionXmlReader is complete: the header has only a forward declaration,
// and the unique_ptr must be able to delete it.
TApplicationDefinitionReader::~TApplicationDefinitionReader() = default;

bool TApplicationDefinitionReader::Read(TVantiro2014ConfigurationApplicationRecord& aRecord) {
  if (!mXml->OpenDocument(u"application")) return false;
  return mXml->ReadChildren([&](QStringView aName) {
    if (aName != u"datasource") return true;
    TDatasource datasource;
    const bool readable =
        mXml->ReadChildren([&](QStringView aChild) { return ReadDatasourceElement(aChild, datasource); });
    // The entry is added even when reading it failed, so after a false result aRecord can hold a
    // half-filled data source.
    aRecord.Datasources.append(datasource);
    return readable;
  });
}

bool TApplicationDefinitionReader::ReadDatasourceElement(QStringView aName, TDatasource& aDatasource) {
  if (aName == u"id") return mXml->ReadText(aDatasource.Id);
  if (aName == u"description") return mXml->ReadTranslatedText(mLanguageId, aDatasource.Description);
  if (aName == u"type") return mXml->ReadText(aDatasource.DatasourceType);
  if (aName == u"basesetting") return ReadBaseSetting(aDatasource);
  if (aName == u"fieldtype") return ReadFieldType(aDatasource);
  if (aName == u"skipstep") return ReadSkipStep(aDatasource);
  if (aName == u"script") return ReadScript(aDatasource);
  if (aName == u"stepheader") return ReadStepHeader(u"header", aDatasource.StepHeaders);
  if (aName == u"stepsubheader") return ReadStepHeader(u"subheader", aDatasource.StepSubHeaders);
  if (aName == u"clientnotification") return ReadClientNotification(aDatasource);
  return true;
}

bool TApplicationDefinitionReader::ReadBaseSetting(TDatasource& aDatasource) {
  std::optional<QString> identifier, value;
  const bool readable = mXml->ReadChildren([&](QStringView aName) {
    if (aName == u"identifier") return mXml->ReadTextOnce(identifier);
    if (aName == u"value") return mXml->ReadTextOnce(value);
    return true;
  });
  if (!readable) return false;
  // Without either child both count as empty, and an empty one sets nothing.
  if (identifier && value && !identifier->isEmpty() && !value->isEmpty())
    SetIdentifierValue(aDatasource.BaseSettings, *identifier, *value);
  return true;
}

bool TApplicationDefinitionReader::ReadFieldType(TDatasource& aDatasource) {
  std::optional<QString> value;
  // Gathered first, because "value", which chooses the list they go to, may follow the names.
  QStringList fieldNames;
  const bool readable = mXml->ReadChildren([&](QStringView aName) {
    if (aName == u"value") return mXml->ReadTextOnce(value);
    if (aName != u"fieldname") return true;
    QString fieldName;
    if (!mXml->ReadText(fieldName)) return false;
    fieldNames.append(fieldName);
    return true;
  });
  if (!readable || !value) return false;  // a field type without its type spoils the whole file
  // Appends to what is there: two "fieldtype" elements of the same type add up, in file order.
  aDatasource.FieldTypes[DatasourceFieldTypeFromText(*value)].append(fieldNames);
  return true;
}

bool TApplicationDefinitionReader::ReadSkipStep(TDatasource& aDatasource) {
  QString text;
  if (!mXml->ReadText(text)) return false;
  const TVantiro2014ConfigurationStepEnum step = StepTypeFromText(text);
  if (step != eVantiro2014ConfigurationStepUndefined) aDatasource.SkipSteps.append(step);
  return true;
}

bool TApplicationDefinitionReader::ReadScript(TDatasource& aDatasource) {
  std::optional<QString> fileName, initialState, primary;
  const bool readable = mXml->ReadChildren([&](QStringView aName) {
    if (aName == u"filename") return mXml->ReadTextOnce(fileName);
    if (aName == u"initialstate") return mXml->ReadTextOnce(initialState);
    if (aName == u"primary") return mXml->ReadTextOnce(primary);
    return true;
  });
  if (!readable) return false;
  if (!fileName) return true;
  // A missing state counts as "enabled", and so does any text not tested below.
  const QString state = initialState.value_or(QStringLiteral("enabled"));
  if (state == u"disabled") {
    aDatasource.DisabledScripts.append(*fileName);
  } else {
    aDatasource.EnabledScripts.append(*fileName);
    // An opened script is listed as enabled too. Both fields are set together, so when several
    // scripts are opened the last one decides both.
    if (state == u"opened" || state == u"openedkeys") {
      aDatasource.OpenScript = *fileName;
      aDatasource.OpenScriptKeys = state == u"openedkeys";
    }
  }
  // Independent of the state: a disabled script can be primary as well, and a later primary
  // replaces an earlier one.
  if (primary && TDefinitionXmlReader::XmlTextIsTrue(*primary)) aDatasource.PrimaryScript = *fileName;
  return true;
}

bool TApplicationDefinitionReader::ReadStepHeader(QStringView aTextName, TStepHeaderRecordArray& aHeaders) {
  std::optional<QString> stepType, header;
  // A failed header text is noted here and judged after the loop, since "steptype" may come later
  // and decides whether it matters.
  bool headerReadable = true;
  const bool readable = mXml->ReadChildren([&](QStringView aName) {
    if (aName == u"steptype") return mXml->ReadTextOnce(stepType);
    // The first text settles the header, whether it was read or failed; later ones are skipped.
    if (aName != aTextName || header || !headerReadable) return true;
    QString text;
    headerReadable = mXml->ReadTranslatedText(mLanguageId, text);
    if (headerReadable) header = text;
    return true;
  });
  if (!readable || !stepType) return readable;
  const TVantiro2014ConfigurationStepEnum step = StepTypeFromText(*stepType);
  // The header text counts (and so can fail) only for a known step.
  if (step == eVantiro2014ConfigurationStepUndefined) return true;
  if (!headerReadable) return false;
  if (header && !header->isEmpty()) aHeaders.append({step, *header});
  return true;
}

bool TApplicationDefinitionReader::ReadClientNotification(TDatasource& aDatasource) {
  // An error here ends this element only; what was read before it stays.
  mXml->ReadChildren([&](QStringView aName) {
    QString text;
    if (aName == u"requiredfield") {
      if (!mXml->ReadText(text)) return false;
      aDatasource.DefaultClientNotificationRequiredFields.append(text);
    } else if (aName == u"line") {
      if (!ReadLine(text)) return false;
      if (!text.isEmpty()) aDatasource.DefaultClientNotification.append(text);
    }
    return true;
  });
  return true;
}

// Joins the pieces in file order into aLine: the text "Call from " followed by a "callfield"
// holding Name gives "Call from #(Name)"; a "recognitionfield" gives "$(Name)" instead.
bool TApplicationDefinitionReader::ReadLine(QString& aLine) {
  return mXml->ReadChildren([&](QStringView aName) {
    QString text;
    if (aName == u"text") {
      if (!mXml->ReadTranslatedText(mLanguageId, text)) return false;
      aLine += text;
    } else if (aName == u"recognitionfield" || aName == u"callfield") {
      if (!mXml->ReadText(text)) return false;
      aLine += (aName == u"callfield" ? QStringLiteral("#(") : QStringLiteral("$(")) + text + u')';
    }
    return true;
  });
}
