#pragma once

#include <QString>

#include "comm/Vantiro2014CommunicationApi.h"

// Filling a script with the data of one call before it runs: "$(label)" takes
// a recognition field's value, "#(identifier)" a call field's; recognition
// placeholders without a field are removed, call placeholders stay.

// Percent-encodes all but the unreserved characters of RFC 3986, as UTF-8.
QString UrlEncode(const QString& aText);

// A value as the script texts carry it.
QString ValueAsScriptText(const TVantiro2014CommunicationValue& aValue);

// aDatasourceFields, when given, names the recognition fields that hold
// addresses (field type "Uri"): their values go into the web page unencoded.
void PrepareScriptFields(TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                         const TVantiro2014CommunicationIdentifierValueRecordArray& aRecognitionFields,
                         const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields,
                         const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray* aDatasourceFields);

// aText without any "$(" ... ")" left in it.
QString RemoveRecognitionPlaceholders(const QString& aText);
