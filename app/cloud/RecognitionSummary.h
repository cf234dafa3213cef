#pragma once

#include <QString>

#include "datasources/VantiroConfiguration2014DatasourcePool.h"

// What a recognition reads from, as the window and the wizard's summary show
// it. "none", the scripts-only pseudo-recognition, reads from nothing (the
// pool itself answers an unknown type as a text file).
template <typename TTranslate>
QString RecognitionSummary(const TVantiroConfiguration2014DatasourcePool& aPool, const TTranslate& aTranslate,
                           const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  return aType == QLatin1String("none") ? aTranslate(QStringLiteral("No recognition has been configured"))
                                        : aPool.GetSummary(aType, aSettings);
}
