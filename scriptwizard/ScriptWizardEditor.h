#pragma once

#include "scriptwizard/RunningWindows.h"
#include "stepframe/ScriptEditor.h"

// The script wizard behind the recognition wizard's script editor: one wizard per call.
class TScriptWizardEditor : public TScriptEditor {
 public:
  std::optional<TScript> CreateScript(const TRequest& aRequest) override;
  std::optional<TScript> UpdateScript(const TRequest& aRequest, const TScript& aScript, bool aSkipToKeys,
                                      bool aAlwaysNext) override;

  // Where definitions are read; "scripts" beside the program when empty.
  void SetScriptFolder(const QString& aFolder) { mScriptFolder = aFolder; }
  void SetWindowSource(TRunningWindowSource aSource) { mWindowSource = std::move(aSource); }

 private:
  QString mScriptFolder;
  TRunningWindowSource mWindowSource;
};
