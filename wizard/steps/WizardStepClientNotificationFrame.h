#pragma once

#include <memory>

#include "wizard/RecognitionStepRoles.h"
#include "stepframe/WizardStepFrame.h"

class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class TNotificationTemplateText;

// Edits the caller notification in a drawn balloon: placeholders show as
// their field's name in the field kind's colour and are written back as
// placeholders after every change.
class TWizardStepClientNotificationFrame : public TWizardStepFrame, public TClientNotificationStepRole {
 public:
  using TTemplate = TVantiro2014CommunicationNotificationTemplateRecord;

  TWizardStepClientNotificationFrame(QWidget* aOwner,
                                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                     bool aSingleFrameWizard);
  ~TWizardStepClientNotificationFrame() override;

  QLabel* Label_SubHeader = nullptr;
  QLabel* Image_BalloonPreview = nullptr;
  QTextEdit* RichEdit_NotificationTemplateHeader = nullptr;
  QTextEdit* RichEdit_NotificationTemplate = nullptr;
  QLabel* Label_255CharacterLimitation = nullptr;
  QPushButton* Button_AddField = nullptr;
  // Fields the template names that the recognition no longer has (they are shown as plain text).
  QLabel* Label_UnknownFields = nullptr;
  QMenu* PopupMenu_Field = nullptr;
  QLabel* Image_BalloonPreviewBig = nullptr;

  // TClientNotificationStepRole
  TTemplate NotificationTemplate() const override;
  void SetNotificationTemplate(const TTemplate& aTemplate) override;

  const TTemplate& DefaultTemplate() const { return mDefaultTemplate; }
  // Fills the field menu; Button_AddField shows it at the mouse.
  void FillFieldMenu();

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepClientNotification; }
  void Initialize() override;
  void TranslateTexts() override;

 protected:
  void PageSubHeaderChanged(const QString& aText) override;
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

 private:
  void ShowUnknownFields(const TTemplate& aTemplate);
  void ShowTemplateLines(QTextEdit& aEditor, const QStringList& aLines, int aPixelSize) const;
  QStringList ReadTemplateLines(const QTextEdit& aEditor) const;
  void Normalise(QTextEdit& aEditor, int aPixelSize);
  void InsertField(int aKind, const QString& aText);
  void CreateEditors();

  std::unique_ptr<TNotificationTemplateText> mText;
  TTemplate mDefaultTemplate;
  bool mNormalising = false;
};
