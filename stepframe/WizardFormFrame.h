#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QPushButton;
class TWizardStepFrame;

// The frame both wizards show their steps in: the white main panel, the button
// bar with Back, Next (or Finish, or OK) and Cancel, the list of steps with the
// one shown, and the check a close must pass. Each wizard adds its own rules:
// which step follows, what leaving a step stores, what Next does.
class TWizardFormFrame : public QDialog {
 public:
  enum TNextModeEnum { eNextModeNext = 0, eNextModeFinish = 1, eNextModeOK = 2 };

  // A wizard deletes its steps itself (DeleteSteps), while its own state still stands.
  explicit TWizardFormFrame(QWidget* aParent, const QString& aObjectName);

  QWidget* Panel_Main = nullptr;
  QWidget* Panel_Bottom = nullptr;
  QPushButton* Button_Back = nullptr;
  QPushButton* Button_Next = nullptr;
  QPushButton* Button_Cancel = nullptr;

  const QList<TWizardStepFrame*>& StepFrames() const { return mStepFrames; }
  int VisibleStepIndex() const { return mVisibleStep; }
  TWizardStepFrame* VisibleStep() const;
  TNextModeEnum NextMode() const { return mNextMode; }

  virtual void GoBack();

 protected:
  // Every step the wizard shows: hidden, in the main panel, wired by
  // ConnectStep, initialised and sized to the panel.
  void AddStepFrame(TWizardStepFrame* aStep);
  void ShowVisibleStep();
  void DeleteSteps();
  void DropStepsAfterVisible();
  // Next's caption for a mode, untranslated.
  static QString NextCaption(TNextModeEnum aMode);
  // The mode Next stands for and its translated caption; the button bar is
  // laid out again only when the caption changes.
  void SetNextMode(TNextModeEnum aMode, const QString& aCaption);
  void TranslateFrame(const std::function<QString(const QString&)>& aTranslate);
  void ArrangePanels();

  virtual void ConnectStep(TWizardStepFrame* aStep) = 0;
  virtual void UpdateButtons() = 0;
  virtual void Button_NextClick() = 0;
  // Whether the wizard may close without finishing (Cancel, Escape, the window's close button).
  virtual bool CloseAllowed() { return true; }
  // Room left of Back in the button bar, for a wizard's own controls.
  virtual void ArrangeBottomLeft(int /*aTop*/, int /*aButtonHeight*/, int /*aRight*/) {}

  void reject() override;
  void resizeEvent(QResizeEvent* aEvent) override;

  QList<TWizardStepFrame*> mStepFrames;
  int mVisibleStep = 0;
  TNextModeEnum mNextMode = eNextModeNext;
};
