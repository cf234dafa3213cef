#pragma once

#include <QString>

#include "comm/JsonReader.h"
#include "comm/pipe/JsonMessageWriter.h"

class TSourceTable;

// The data sources the simulated service reads, chosen by data-source type:
// "csv/text file", "excel" and "adodb". Every reader fills the same table
// shape; each names its own lists.
class TSourceReaders {
 public:
  // The source's rows by its settings ("DatasourceSettings"); false with a
  // reason for the user (an unknown type, a missing file, the driver's words).
  static bool ReadTable(const QString& aType, const TJsonValue* aSettings, TSourceTable& aTable, QString& aError);
  // The list aResource ("Fields", "Sheets", "tables") as members of the
  // answer's "Result"; false with a reason.
  static bool ReadList(const QString& aType, const QString& aResource, const TJsonValue* aSettings,
                       TJsonMessageWriter::TMembers& aResult, QString& aError);
  // The type whose settings these are, for settings kept without their type.
  static QString TypeOfSettings(const TJsonValue& aSettings);
};
