#pragma once

#include <functional>

#include "platform/DesktopSession.h"
#include "scriptwizard/RunningWindows.h"
#include "scriptwizard/ScriptStepFrame.h"

class TKeyPressPanel;
class TRunningApplicationsForm;

// Which running application the script brings to the front: by a part of its
// program path, a part of its title, or both; optionally started when not running.
class TWizardStepScriptFindApplicationFrame : public TScriptStepFrame {
 public:
  // Shows the running-applications dialog; gives its result. Tests answer it themselves.
  using TExecDialog = std::function<int(TRunningApplicationsForm& aForm)>;

  TWizardStepScriptFindApplicationFrame(QWidget* aOwner, const TFields& aDatasourceFields);

  QCheckBox* CheckBox_ApplicationExePath = nullptr;
  QLineEdit* Edit_ApplicationExePath = nullptr;
  QPushButton* Button_ApplicationExePathBrowse = nullptr;
  QCheckBox* CheckBox_StartWhenNotActive = nullptr;
  QLabel* Label_StartWhenNotActive = nullptr;
  QCheckBox* CheckBox_ApplicationCaption = nullptr;
  QLineEdit* Edit_ApplicationCaption = nullptr;
  QPushButton* Button_ChooseFromAListOfActiveApplications = nullptr;
  TKeyPressPanel* mActionResetDefaults = nullptr;
  // Shown on Wayland, where native Wayland windows are out of reach.
  QLabel* Label_WaylandReach = nullptr;

  TScript ScriptRecord() const override;
  void SetScriptRecord(const TScript& aRecord) override;
  TVantiro2014ConfigurationStepEnum StepType() const override {
    return eVantiro2014ConfigurationStepScriptFindApplication;
  }
  bool ReadyToProceed() const override;
  void TranslateTexts() override;
  void ArrangeControls() override;

  void SetWindowSource(TRunningWindowSource aSource) { mWindowSource = std::move(aSource); }
  void SetExecDialog(TExecDialog aExec) { mExecDialog = std::move(aExec); }
  // The session this runs in; the current one unless a test says otherwise.
  void SetDesktopSessionKind(TDesktopSessionKind aKind);
  void Button_ChooseFromAListOfActiveApplicationsClick();
  void ResetDefaultsClick();

 private:
  void ShowSearchStates();

  QString mBaseSearchCaption;
  QString mBaseSearchExe;
  TRunningWindowSource mWindowSource;
  TExecDialog mExecDialog;
  TDesktopSessionKind mSessionKind;
};
