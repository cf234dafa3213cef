#include "tools/local-service-sim/WizardRequests.h"

#include "comm/pipe/JsonMessageWriter.h"
#include "tools/local-service-sim/SourceReaders.h"
#include "tools/local-service-sim/SourceTable.h"

namespace {

using TWriter = TJsonMessageWriter;

const TJsonValue* const kNone = nullptr;

const TJsonValue* Object(const TJsonValue* aObject, std::u16string_view aName) {
  return aObject ? JsonRead::ObjectMember(*aObject, aName) : kNone;
}

QString Text(const TJsonValue* aObject, std::u16string_view aName) {
  return aObject ? JsonRead::String(*aObject, aName) : QString();
}

QString RequestId(const TJsonValue& aCommand) {
  const TJsonValue* id = JsonRead::Member(aCommand, u"Id");
  return id ? JsonRead::Text(*id) : QString();
}

// A response; aResult writes the members of "Result" and is left out on failure.
QString Response(const QString& aKind, const QString& aId, const QString& aError, const TWriter::TMembers& aResult) {
  return TWriter::ObjectText([&](TWriter& aWriter) {
    aWriter.Text(u"Response", aKind);
    aWriter.Text(u"Id", aId);
    aWriter.Text(u"Error", aError);
    if (aError.isEmpty()) aWriter.Object(u"Result", aResult);
  });
}

void WriteTable(TWriter& aResult, const TSourceTable& aTable) {
  aResult.Array(u"DatasourceFields", [&](TJsonWriter& aFields) {
    for (const QString& column : aTable.Columns) {
      aFields.BeginObject();
      aFields.Name(u"FieldLabel");
      aFields.String(column);
      aFields.Name(u"Identifier");
      aFields.String(column);
      aFields.EndObject();
    }
  });
  aResult.Array(u"DatasourceRows", [&](TJsonWriter& aRows) {
    for (const QStringList& row : aTable.Rows) {
      aRows.BeginArray();
      for (const QString& cell : row) aRows.String(cell);
      aRows.EndArray();
    }
  });
  aResult.Integer(u"TotalRecords", aTable.RecordCount);
}

}  // namespace

QString TWizardRequests::GetData(const TJsonValue& aCommand) const {
  const TJsonValue* params = JsonRead::ObjectMember(aCommand, u"Params");
  const qint64 returnSize = params ? JsonRead::Integer32(*params, u"ReturnSize", 50) : 50;
  TSourceTable table(qMax<qint64>(returnSize, 0));
  QString error = mFailure;
  if (error.isEmpty())
    TSourceReaders::ReadTable(Text(params, u"DatasourceType"), Object(params, u"DatasourceSettings"), table, error);
  return Response(QStringLiteral("WizardGetDataResponse"), RequestId(aCommand), error,
                  [&table](TWriter& aResult) { WriteTable(aResult, table); });
}

QString TWizardRequests::GetInfo(const TJsonValue& aCommand) const {
  const TJsonValue* params = JsonRead::ObjectMember(aCommand, u"Params");
  const TJsonValue* request = Object(params, u"Request");
  const QString resource = Text(request, u"Resource");
  TWriter::TMembers result;
  QString error = mFailure;
  if (error.isEmpty()) TSourceReaders::ReadList(Text(params, u"DatasourceType"), resource, request, result, error);
  return Response(QStringLiteral("WizardGetInfoResponse"), RequestId(aCommand), error, result);
}
