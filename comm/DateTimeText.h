#pragma once

#include <QString>

#include "comm/Vantiro2014CommunicationApi.h"

class QDateTime;

// Day counts (days since 30 December 1899, the fraction being the time of day)
// and their text forms.

TDateTime DateTimeFromQDateTime(const QDateTime& aDateTime);
QDateTime DateTimeToQDateTime(TDateTime aDateTime);
TDateTime NowLocal();

// "yyyy-mm-dd hh:nn:ss"
QString DateTimeToIsoText(TDateTime aDateTime);

// Reads "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]" or "hh:nn[:ss]". Before converting it
// makes "yyyy-mm-dd" and "hh:nn:ss" the process-wide default formats, as the
// cloud's texts are read. False (and aDateTime untouched) when the text is not
// a valid date-time.
bool DateTimeFromIsoText(const QString& aText, TDateTime& aDateTime);
bool DateTimeFromIsoText(QStringView aText, TDateTime& aDateTime);

// The process-wide default short date and time formats: the system locale's
// until the first date-time text is read, then "yyyy-mm-dd" and "hh:nn:ss".
QString DateTimeToDefaultText(TDateTime aDateTime);
void UseIsoDefaultDateTimeFormats();
