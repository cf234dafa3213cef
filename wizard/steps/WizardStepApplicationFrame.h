#pragma once

#include <QList>
#include <QPair>

#include "stepframe/WizardStepFrame.h"

class QCommandLinkButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The first step of a new recognition: an application preset, or a custom
// configuration. It advances by itself when one is chosen.
class TWizardStepApplicationFrame : public TWizardStepFrame {
 public:
  explicit TWizardStepApplicationFrame(QWidget* aOwner, const QString& aApplicationFolder);

  QLineEdit* Edit_Search = nullptr;
  QListWidget* ListView_Applications = nullptr;
  QCommandLinkButton* Button_CustomApplication = nullptr;
  QLabel* Panel_LoadingImages = nullptr;

  // The chosen display name; empty for a custom configuration.
  const QString& SelectedApplication() const { return mSelectedApplication; }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepApplication; }
  void Initialize() override;
  void TranslateTexts() override;
  void InitializeFocus() override;

  void FillApplicationList();

 protected:
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

 private:
  void LoadApplications();
  void ChooseItem(const QListWidgetItem* aItem);
  void Button_CustomApplicationClick();

  QString mApplicationFolder;
  QString mSelectedApplication;
  // Display name and the index of its icon.
  QList<QPair<QString, int>> mApplications;
  QList<QIcon> mIcons;
};
