#pragma once

#include <QString>
#include <QStringList>

#include "models/NumberInfoRecord.h"

// Turns a phone number as people write it into its international digits
// (country code and national number, no "+"), under the own country and area
// code of the data it comes from.
class TNumberWizard2013 {
 public:
  TNumberWizard2013();

  void SetCountryCode(const QString& aValue);
  void SetAreaCode(const QString& aValue);
  const QString& CountryCode() const { return mCountryCode; }
  const QString& AreaCode() const { return mAreaCode; }
  const QString& InternationalAccessCode() const { return mInternationalAccessCode; }
  const QString& LongDistanceAccessCode() const { return mLongDistanceAccessCode; }

  QString InternationalFormat(const QString& aNumber);
  // aInfo receives a description of how the number was read, aError why no
  // result could be made (empty when there is a result or the number is
  // dialable only within the country).
  QString InternationalFormatEx(const QString& aNumber, QString& aInfo, QString& aError);

  // The steps of InternationalFormatEx.
  QString CleanNumber(const QString& aNumber);
  TNumberInfoRecord AnalyseNumber(const QString& aNumber, QString& aInfo, QString& aError) const;
  bool IsServiceNumber(QStringView aNumber) const;
  // Set by CleanNumber: the number is local and needs the own area code.
  bool FillAreaCode() const { return mFillAreaCode; }

 private:
  void ApplyCountryRules(QString& aResult);
  TNumberInfoRecord AnalyseInternational(QStringView aNumber, QString& aInfo) const;
  TNumberInfoRecord AnalyseNational(QStringView aNumber, QString& aInfo) const;
  QString NationalDescription() const;

  bool mFillAreaCode = false;
  QString mCountryCode;
  QString mAreaCode;
  QString mCountryName;
  QStringList mServiceNumberCodeArray;
  QString mInternationalAccessCode;
  QString mLongDistanceAccessCode;
  int mMinimalSubscriberLength = 5;
};
