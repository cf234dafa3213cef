#pragma once

#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "wizard/RecognitionStepRoles.h"
#include "stepframe/WizardStepFrame.h"

// Small stand-ins for the steps after the settings page, so the wizard's own
// rules can be driven without the real pages.

class TTestSettingsPage : public TWizardStepDataSourceSettingsFrame {
 public:
  TTestSettingsPage(QWidget* aOwner, const QString& aIdentifier)
      : TWizardStepDataSourceSettingsFrame(aOwner, aIdentifier, aIdentifier) {
    SetPreview({{QStringLiteral("Phone"), QStringLiteral("Phone"), QStringLiteral("Phone number"), {}, {}, false}},
               {{QStringLiteral("0201234567")}});
  }
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override { return Settings; }
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override {
    Settings = aSettings;
  }
  // Like a real page: Next starts a test and the answer moves on.
  bool FinishConfiguration() override {
    ++FinishCalls;
    if (TestFirst) {
      SetAsyncRequestIdentifier(NewRequestIdentifier());
      DoRequestData(DatasourceIdentifier(), AsyncRequestIdentifier(), Settings, 50);
      return false;
    }
    return true;
  }
  void DatasourceRequestDataResponse(const QString& aFailReason, const QString&) override {
    LastFailReason = aFailReason;
    if (aFailReason.isEmpty()) DoCommandNext(true);
  }
  void StopPolling() override { ++StopPollingCalls; }
  void Clear() { DoDatasourceClear(); }

  TVantiro2014CommunicationIdentifierValueRecordArray Settings;
  bool TestFirst = false;
  int FinishCalls = 0;
  int StopPollingCalls = 0;
  QString LastFailReason;
};

class TTestFieldsStep : public TWizardStepFrame, public TFieldsStepRole {
 public:
  TTestFieldsStep(QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                  const QString& aIdentifier, const TFieldTypesArray* aXmlFieldTypes)
      : TWizardStepFrame(aOwner), Fields(aFields), Identifier(aIdentifier), HadXmlFieldTypes(aXmlFieldTypes) {}
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceFields; }
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields() const override { return Fields; }
  void SetDatasourceFields(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) override {
    Fields = aFields;
  }
  bool FieldsOK() override { return Ok; }
  QString DatasourceIdentifier() const override { return Identifier; }
  void SetOnGetAreaCode(std::function<QString()> aHandler) override { AreaCode = std::move(aHandler); }
  void SetOnGetCountryCode(std::function<QString()> aHandler) override { CountryCode = std::move(aHandler); }
  void ShowDroppedFields(const QStringList& aLabels) override { Dropped = aLabels; }

  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray Fields;
  QString Identifier;
  bool HadXmlFieldTypes = false;
  bool Ok = true;
  QStringList Dropped;
  std::function<QString()> AreaCode;
  std::function<QString()> CountryCode;
};

class TTestOptionsStep : public TWizardStepFrame, public TOptionsStepRole {
 public:
  explicit TTestOptionsStep(QWidget* aOwner) : TWizardStepFrame(aOwner) {}
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceOptions; }
  QString AreaCode() const override { return Area; }
  void SetAreaCode(const QString& aValue) override { Area = aValue; }
  QString CountryCode() const override { return Country; }
  void SetCountryCode(const QString& aValue) override { Country = aValue; }
  QString Synchronization() const override { return Schedule; }
  void SetSynchronization(const QString& aValue) override { Schedule = aValue; }
  bool CloudSync() const override { return Cloud; }
  void SetCloudSync(bool aValue) override { Cloud = aValue; }

  QString Area = QStringLiteral("20");
  QString Country = QStringLiteral("31");
  QString Schedule = QStringLiteral("day");
  bool Cloud = false;
};

class TTestNotificationStep : public TWizardStepFrame, public TClientNotificationStepRole {
 public:
  TTestNotificationStep(QWidget* aOwner, bool aSingleFrameWizard) : TWizardStepFrame(aOwner) {
    SetSingleFrameWizard(aSingleFrameWizard);
  }
  TVantiro2014ConfigurationStepEnum StepType() const override {
    return eVantiro2014ConfigurationStepClientNotification;
  }
  TVantiro2014CommunicationNotificationTemplateRecord NotificationTemplate() const override { return Template; }
  void SetNotificationTemplate(const TVantiro2014CommunicationNotificationTemplateRecord& aTemplate) override {
    Template = aTemplate;
  }
  TVantiro2014CommunicationNotificationTemplateRecord Template;
};

class TTestScriptsStep : public TWizardStepFrame, public TScriptsStepRole {
 public:
  TTestScriptsStep(QWidget* aOwner, const TRecognitionStepFactory::TScriptsStepArguments& aArguments)
      : TWizardStepFrame(aOwner), Arguments(aArguments) {
    SetSingleFrameWizard(aArguments.SingleFrameWizard);
  }
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScripts; }
  TVantiro2014CommunicationReplicatorScriptRecordArray Scripts() const override { return ScriptList; }
  void SetScripts(const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) override { ScriptList = aScripts; }
  void OpenScript(const QString& aScriptFile, bool aKeys) override { Opened = aScriptFile + (aKeys ? "+keys" : ""); }
  bool Test(const TVantiro2014CommunicationReplicatorScriptRecord& aScript) { return DoTestScript(aScript, {}); }

  TRecognitionStepFactory::TScriptsStepArguments Arguments;
  TVantiro2014CommunicationReplicatorScriptRecordArray ScriptList;
  QString Opened;
};

class TTestSummaryStep : public TWizardStepFrame, public TSummaryStepRole {
 public:
  explicit TTestSummaryStep(QWidget* aOwner) : TWizardStepFrame(aOwner) {}
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepFinish; }
  void ShowSummary(const QString& aApplicationName, const QString& aSummary,
                   const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) override {
    Shown = aApplicationName + QStringLiteral(" | ") + aSummary + QStringLiteral(" | ") + QString::number(aScripts.size());
  }
  QString Shown;
};

class TTestStepFactory : public TRecognitionStepFactory {
 public:
  TWizardStepFrame* CreateFieldsStep(QWidget* aOwner,
                                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                     const TStringArrayArray&, const QString& aDatasourceIdentifier,
                                     const TFieldTypesArray* aXmlFieldTypes) override {
    auto* step = new TTestFieldsStep(aOwner, aFields, aDatasourceIdentifier, aXmlFieldTypes);
    step->Ok = FieldsOk;
    return step;
  }
  TWizardStepFrame* CreateOptionsStep(QWidget* aOwner, const QString&) override { return new TTestOptionsStep(aOwner); }
  TWizardStepFrame* CreateClientNotificationStep(
      QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray&,
      bool aSingleFrameWizard) override {
    return new TTestNotificationStep(aOwner, aSingleFrameWizard);
  }
  TWizardStepFrame* CreateScriptsStep(QWidget* aOwner, const TScriptsStepArguments& aArguments) override {
    return new TTestScriptsStep(aOwner, aArguments);
  }
  TWizardStepFrame* CreateSummaryStep(QWidget* aOwner) override { return new TTestSummaryStep(aOwner); }
  // What the fields steps made from now on answer to FieldsOK.
  bool FieldsOk = true;
};
