#pragma once

#include <QString>

#include "comm/JsonReader.h"

// The service's answers to the wizard's data and list requests, for the
// sources TSourceReaders reads; the source is opened for every request.
class TWizardRequests {
 public:
  // A non-empty aFailure is the answer to every request.
  explicit TWizardRequests(const QString& aFailure) : mFailure(aFailure) {}

  // The "WizardGetDataResponse" to a "WizardGetData" command: the columns and
  // the first "ReturnSize" records.
  QString GetData(const TJsonValue& aCommand) const;
  // The "WizardGetInfoResponse" to a "WizardGetInfo" command: the list its
  // "Resource" names.
  QString GetInfo(const TJsonValue& aCommand) const;

 private:
  QString mFailure;
};
