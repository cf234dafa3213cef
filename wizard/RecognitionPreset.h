#pragma once

#include <QString>
#include <optional>

#include "models/Vantiro2014ConfigurationApplicationRecord.h"

class TWizardStepFrame;

// The application preset a recognition is made for, if any: the file it came
// from, what it says, and which of its ways of reaching the application was chosen.
class TRecognitionPreset {
 public:
  using TRecord = TVantiro2014ConfigurationApplicationRecord;
  using TDatasource = TVantiro2014ConfigurationApplicationDatasourceRecord;
  enum TLoadEnum { eLoadLoaded, eLoadMissing, eLoadUnreadable };

  explicit TRecognitionPreset(const QString& aFolder) : mFolder(aFolder) {}

  void SetFolder(const QString& aFolder) { mFolder = aFolder; }
  const QString& Folder() const { return mFolder; }
  const QString& XmlFile() const { return mXmlFile; }
  const std::optional<TRecord>& Record() const { return mRecord; }
  const QString& DatasourceId() const { return mDatasourceId; }
  void SetDatasourceId(const QString& aId) { mDatasourceId = aId; }

  void Clear();
  // An unreadable or missing preset leaves none chosen; a custom application follows.
  TLoadEnum Load(const QString& aApplication, int aLanguageId);
  // The application step's choice: a preset's display name, or empty for a custom application.
  bool IsChosen(const QString& aDisplayName) const;
  // The preset's file name without ".xml"; empty without a preset.
  QString XmlApplicationName() const;
  TDatasource CurrentDatasource() const;
  int DatasourceCount() const;
  QString DatasourceId(int aIndex) const;
  QString DatasourceDescription(const QString& aId) const;
  QString HelpPdf() const;
  // A step the chosen way of reaching the application leaves out.
  bool Skips(TVantiro2014ConfigurationStepEnum aStep) const;
  // The preset's headers, base settings and, where its fields are there, its notification.
  void ApplyDefaults(TWizardStepFrame* aStep,
                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) const;

 private:
  QString mFolder;
  QString mXmlFile;
  std::optional<TRecord> mRecord;
  QString mDatasourceId;
};
