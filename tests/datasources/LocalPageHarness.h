#pragma once

#include <QWidget>
#include <memory>

#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/local/ConnectionStringPrompt.h"
#include "datasources/local/OpenFileDialog.h"
#include "tests/datasources/PageRecorder.h"

// One local page as the pool builds it, with a recording wizard, a counter
// of "clear" events and answers for the file and connection-string prompts.
template <class TPage>
class TLocalPageHarness {
 public:
  explicit TLocalPageHarness(const char* aType) {
    TWizardStepDataSourceSettingsFrame* page = mPool.CreateWizardStepFrame(QString::fromUtf8(aType), &mOwner);
    mPage = dynamic_cast<TPage*>(page);
    if (!mPage) return;
    Wizard.Attach(*mPage);
    mPage->SetOnDatasourceClear([this] { ++Clears; });
    mPage->Initialize();
    mPage->resize(TWizardStepFrame::kDesignWidth, TWizardStepFrame::kDesignHeight);
  }
  ~TLocalPageHarness() {
    TOpenFileDialog::SetPrompt({});
    SetConnectionStringPrompt({});
  }

  TPage* operator->() const { return mPage; }
  TPage& Page() const { return *mPage; }
  bool Built() const { return mPage != nullptr; }
  // Shows the page as the wizard does, filling its owner.
  void Show() {
    mOwner.resize(TWizardStepFrame::kDesignWidth, TWizardStepFrame::kDesignHeight);
    mOwner.show();
  }

  // The next file dialogs answer aFile (empty: cancelled) and note the filter they were given.
  void ChooseFile(const QString& aFile) {
    TOpenFileDialog::SetPrompt([this, aFile](QWidget*, const QString& aFilters) {
      ShownFilters = aFilters;
      return aFile;
    });
  }
  void AnswerConnectionString(bool aConfirmed, const QString& aConnectionString) {
    SetConnectionStringPrompt([this, aConfirmed, aConnectionString](QWidget*, const QString& aGiven) {
      PromptedWith = aGiven;
      return TConnectionStringPromptResult{aConfirmed, aConnectionString};
    });
  }
  template <class TControl>
  TControl* Find(const char* aName) const {
    return mPage->template findChild<TControl*>(QString::fromUtf8(aName));
  }
  QString Setting(const char* aIdentifier) const {
    return GetIdentifierValue(mPage->DatasourceSettings(), QString::fromUtf8(aIdentifier)).Text();
  }
  QStringList SettingNames() const {
    QStringList names;
    for (const auto& entry : mPage->DatasourceSettings()) names.append(entry.Identifier);
    return names;
  }
  // Answers the page's last request as the wizard would: only while it is the page's current one.
  void AnswerInfo(const QString& aFailReason, const QString& aResult) {
    mPage->DatasourceRequestInfoResponse(aFailReason, aResult);
    mPage->SetAsyncRequestIdentifier(QString());
  }
  void AnswerData(const QString& aFailReason, const QString& aResult) {
    mPage->DatasourceRequestDataResponse(aFailReason, aResult);
    mPage->SetAsyncRequestIdentifier(QString());
  }

  TPageRecorder Wizard;
  int Clears = 0;
  QString ShownFilters;
  QString PromptedWith;

 private:
  TVantiroConfiguration2014DatasourcePool mPool;
  QWidget mOwner;
  TPage* mPage = nullptr;
};
