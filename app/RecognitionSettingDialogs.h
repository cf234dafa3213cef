#pragma once

#include <QString>
#include <functional>

class QWidget;
class TCloudRecognitions;
class TRecognitionChanges;
class TSession;
class TVantiroConfiguration2014ConfigurationForm;
class TVantiroConfiguration2014DatasourcePool;

// The setting dialogs of a listed recognition: location, name and
// synchronisation. Each sends only a real change.
class TRecognitionSettingDialogs {
 public:
  using TTranslate = std::function<QString(const QString&)>;

  struct TCollaborators {
    const TSession& Session;
    const TVantiroConfiguration2014DatasourcePool& Pool;
    const TCloudRecognitions& Recognitions;
    TRecognitionChanges& Changes;
    QWidget* Parent;
    TTranslate Translate;
  };

  explicit TRecognitionSettingDialogs(TCollaborators aCollaborators) : mWith(std::move(aCollaborators)) {}

  void OpenLocationInfoForm(const QString& aId);
  void OpenReplicatorNameForm(const QString& aId);
  void OpenSynchronizationInfoForm(const QString& aId);
  // The configuration window opens the three dialogs here.
  void ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm);

 private:
  // Translation first, then the dialog's own set-up.
  template <typename TDialog>
  void Prepare(TDialog& aDialog) const;

  TCollaborators mWith;
};
