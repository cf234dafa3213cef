#include "tools/local-service-sim/SourceReaders.h"

#include <QStringList>

#include "tools/local-service-sim/OdbcSource.h"
#include "tools/local-service-sim/SourceTable.h"
#include "tools/local-service-sim/SpreadsheetFile.h"
#include "tools/local-service-sim/TextFileTable.h"

namespace {

using TMembers = TJsonMessageWriter::TMembers;

QString Setting(const TJsonValue* aSettings, std::u16string_view aName) {
  return aSettings ? JsonRead::String(*aSettings, aName) : QString();
}

QString NoSuchList(const QString& aKind, const QString& aResource, const char* aOffered) {
  return QStringLiteral("A ") + aKind + QStringLiteral(" has no list '") + aResource +
         QStringLiteral("'; it offers ") + QLatin1String(aOffered);
}

bool ReadTextFile(const TJsonValue* aSettings, TSourceTable& aTable, QString& aError) {
  return TTextFileTable::Read(Setting(aSettings, u"filename"), Setting(aSettings, u"FieldSeparator"),
                              Setting(aSettings, u"TextDelimiter"), aTable.MaxRows(), aTable, aError);
}

bool ListTextFile(const QString& aResource, const TJsonValue* aSettings, TMembers& aResult, QString& aError) {
  TSourceTable table(0);
  if (!ReadTextFile(aSettings, table, aError)) return false;
  if (aResource != QLatin1String("Fields")) {
    aError = NoSuchList(QStringLiteral("text file"), aResource, "\"Fields\"");
    return false;
  }
  aResult = [columns = table.Columns](TJsonMessageWriter& aWriter) { aWriter.TextArray(u"Fields", columns); };
  return true;
}

bool ReadSpreadsheet(const TJsonValue* aSettings, TSourceTable& aTable, QString& aError) {
  return TSpreadsheetFile::Read(Setting(aSettings, u"File"), Setting(aSettings, u"Sheet"), aTable, aError);
}

bool ListSpreadsheet(const QString& aResource, const TJsonValue* aSettings, TMembers& aResult, QString& aError) {
  QStringList sheets;
  if (!TSpreadsheetFile::Sheets(Setting(aSettings, u"File"), sheets, aError)) return false;
  if (aResource != QLatin1String("Sheets")) {
    aError = NoSuchList(QStringLiteral("spreadsheet"), aResource, "\"Sheets\"");
    return false;
  }
  aResult = [sheets](TJsonMessageWriter& aWriter) { aWriter.TextArray(u"Sheets", sheets); };
  return true;
}

// A custom query wins over a table when both are given.
bool ReadOdbc(const TJsonValue* aSettings, TSourceTable& aTable, QString& aError) {
  TOdbcSource source;
  if (!source.Connect(Setting(aSettings, u"connectionstring"), aError)) return false;
  const QString query = Setting(aSettings, u"query");
  if (!query.isEmpty()) return source.ReadQuery(query, aTable, aError);
  const QString table = Setting(aSettings, u"tablename");
  if (table.isEmpty()) {
    aError = QStringLiteral("Neither a table (\"tablename\") nor a query (\"query\") is given");
    return false;
  }
  return source.ReadTable(Setting(aSettings, u"databasename"), table, aTable, aError);
}

bool ListOdbc(const QString& aResource, const TJsonValue* aSettings, TMembers& aResult, QString& aError) {
  TOdbcSource source;
  TOdbcSource::TTables tables;
  if (!source.Connect(Setting(aSettings, u"connectionstring"), aError) || !source.Tables(tables, aError)) return false;
  if (aResource != QLatin1String("tables")) {
    aError = NoSuchList(QStringLiteral("database"), aResource, "\"tables\"");
    return false;
  }
  aResult = [tables](TJsonMessageWriter& aWriter) {
    aWriter.Text(u"DefaultDatabase", tables.DefaultDatabase);
    aWriter.Object(u"Schema", [&tables](TJsonMessageWriter& aSchema) {
      for (const TOdbcSource::TDatabase& database : tables.Schema) aSchema.TextArray(database.Name, database.Tables);
    });
  };
  return true;
}

struct TSource {
  QLatin1String Type;
  std::u16string_view TypicalSetting;
  bool (*Read)(const TJsonValue* aSettings, TSourceTable& aTable, QString& aError);
  bool (*List)(const QString& aResource, const TJsonValue* aSettings, TMembers& aResult, QString& aError);
};

const TSource kSources[] = {
    {QLatin1String("csv/text file"), u"filename", ReadTextFile, ListTextFile},
    {QLatin1String("excel"), u"File", ReadSpreadsheet, ListSpreadsheet},
    {QLatin1String("adodb"), u"connectionstring", ReadOdbc, ListOdbc},
};

const TSource* Find(const QString& aType, QString& aError) {
  for (const TSource& source : kSources)
    if (aType == source.Type) return &source;
  aError = QStringLiteral("The data source type '") + aType +
           QStringLiteral("' is not supported by the simulated recognition service");
  return nullptr;
}

}  // namespace

bool TSourceReaders::ReadTable(const QString& aType, const TJsonValue* aSettings, TSourceTable& aTable,
                               QString& aError) {
  const TSource* source = Find(aType, aError);
  return source && source->Read(aSettings, aTable, aError);
}

bool TSourceReaders::ReadList(const QString& aType, const QString& aResource, const TJsonValue* aSettings,
                              TMembers& aResult, QString& aError) {
  const TSource* source = Find(aType, aError);
  return source && source->List(aResource, aSettings, aResult, aError);
}

QString TSourceReaders::TypeOfSettings(const TJsonValue& aSettings) {
  for (const TSource& source : kSources)
    if (JsonRead::Member(aSettings, source.TypicalSetting)) return source.Type;
  return QString();
}
