#pragma once

#include <QStringList>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "ui/config/NotificationTextParser.h"

// The two conversions of a notification template for its editor: template
// text to runs of plain text, recognition fields (shown by label) and call
// fields (shown translated), and such runs back to template text.
class TNotificationTemplateText {
 public:
  using TTranslate = std::function<QString(const QString&)>;
  using TRuns = QList<TNotificationSegment>;

  TNotificationTemplateText(const QStringList& aLabels, TTranslate aTranslate);

  // The call fields a notification may show, in their fixed order.
  static const QStringList& CallFieldNames();
  // The table's spelling of a call field name given in any case; empty when it is none.
  static QString CallFieldName(const QString& aName);
  // "Incoming call", up to two non-phone fields, then the caller number and application name.
  static TVantiro2014CommunicationNotificationTemplateRecord DefaultTemplate(
      const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields, const TTranslate& aTranslate);
  static QString EscapedLabel(const QString& aLabel);

  TRuns ToDisplay(const QString& aLine) const;
  // The recognition fields a line names that are none of the labels, as written.
  QStringList UnknownFieldNames(const QString& aLine) const;
  QString FromDisplay(const TRuns& aRuns) const;
  QString RunToTemplate(const TNotificationSegment& aRun) const;

  const QStringList& Labels() const { return mLabels; }
  const QStringList& LabelsByLength() const { return mLabelsByLength; }

 private:
  QString RecognitionRunToTemplate(const QString& aText) const;
  QString CallRunToTemplate(QString aText) const;

  QStringList mLabels;
  QStringList mLabelsLowercase;
  QStringList mLabelsByLength;
  TTranslate mTranslate;
};
