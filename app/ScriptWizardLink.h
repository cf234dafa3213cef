#pragma once

#include <QString>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "stepframe/WizardEvents.h"

class QWidget;
class TCloudRecognitions;
class TRecognitionChanges;
class TScriptManager;

// The script wizard opened from the configuration window: a new unlinked
// script, or a change of a listed recognition's script, stored in the cloud.
class TScriptWizardLink {
 public:
  using TTestScript = TTestScriptEvent::THandler;
  struct TCollaborators {
    const TScriptManager& Scripts;
    TCloudRecognitions& Recognitions;
    TRecognitionChanges& Changes;
    std::function<QString(const QString&)> Translate;
    std::function<int()> LanguageId;
    // Re-reads the definitions, so a wizard offers what is on disk now.
    std::function<void()> ReadScripts;
    TTestScript TestScript;
    QWidget* PopupParent = nullptr;
  };

  explicit TScriptWizardLink(TCollaborators aCollaborators) : mWith(std::move(aCollaborators)) {}

  // aScriptIndex -1 adds a script; an unknown recognition or index opens nothing.
  void OpenScriptWizard(const QString& aReplicatorId, int aScriptIndex);

 private:
  TCollaborators mWith;
};
