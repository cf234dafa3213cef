#pragma once

#include <QStringList>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "models/Vantiro2014ConfigurationApplicationRecord.h"

class QWidget;
class TWizardStepFrame;

// What the recognition wizard reads from and writes to its later steps. Each
// step class carries its role beside TWizardStepFrame; the wizard finds it by
// the step's type.
class TFieldsStepRole {
 public:
  virtual ~TFieldsStepRole() = default;
  virtual TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields() const = 0;
  virtual void SetDatasourceFields(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) = 0;
  // False keeps the wizard on the step; the step says why on its page.
  virtual bool FieldsOK() = 0;
  virtual QString DatasourceIdentifier() const = 0;
  virtual void SetOnGetAreaCode(std::function<QString()> aHandler) = 0;
  virtual void SetOnGetCountryCode(std::function<QString()> aHandler) = 0;
  // Says which of an edited recognition's fields a new connection test no longer offers.
  virtual void ShowDroppedFields(const QStringList& aLabels) = 0;
};

class TOptionsStepRole {
 public:
  virtual ~TOptionsStepRole() = default;
  virtual QString AreaCode() const = 0;
  virtual void SetAreaCode(const QString& aValue) = 0;
  virtual QString CountryCode() const = 0;
  virtual void SetCountryCode(const QString& aValue) = 0;
  virtual QString Synchronization() const = 0;
  virtual void SetSynchronization(const QString& aValue) = 0;
  virtual bool CloudSync() const = 0;
  virtual void SetCloudSync(bool aValue) = 0;
};

class TClientNotificationStepRole {
 public:
  virtual ~TClientNotificationStepRole() = default;
  virtual TVantiro2014CommunicationNotificationTemplateRecord NotificationTemplate() const = 0;
  virtual void SetNotificationTemplate(const TVantiro2014CommunicationNotificationTemplateRecord& aTemplate) = 0;
};

class TScriptsStepRole {
 public:
  virtual ~TScriptsStepRole() = default;
  virtual TVantiro2014CommunicationReplicatorScriptRecordArray Scripts() const = 0;
  virtual void SetScripts(const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) = 0;
  // Opens the editor of a preset's script at once.
  virtual void OpenScript(const QString& aScriptFile, bool aKeys) = 0;
};

class TSummaryStepRole {
 public:
  virtual ~TSummaryStepRole() = default;
  virtual void ShowSummary(const QString& aApplicationName, const QString& aSummary,
                           const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) = 0;
};

// Makes the steps after the settings page. The wizard owns what it gets; a
// null step means none is added and the wizard stays where it is.
class TRecognitionStepFactory {
 public:
  struct TScriptsStepArguments {
    QStringList EnabledScripts;
    QStringList DisabledScripts;
    QString PrimaryScript;
    TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields;
    TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings;
    QString XmlApplication;
    bool SingleFrameWizard = false;
  };

  virtual ~TRecognitionStepFactory() = default;
  // aXmlFieldTypes: the preset's field types, or null for a custom application.
  virtual TWizardStepFrame* CreateFieldsStep(QWidget* aOwner,
                                             const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                             const TStringArrayArray& aRows, const QString& aDatasourceIdentifier,
                                             const TFieldTypesArray* aXmlFieldTypes) = 0;
  virtual TWizardStepFrame* CreateOptionsStep(QWidget* aOwner, const QString& aDatasourceType) = 0;
  virtual TWizardStepFrame* CreateClientNotificationStep(
      QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
      bool aSingleFrameWizard) = 0;
  virtual TWizardStepFrame* CreateScriptsStep(QWidget* aOwner, const TScriptsStepArguments& aArguments) = 0;
  virtual TWizardStepFrame* CreateSummaryStep(QWidget* aOwner) = 0;
};
