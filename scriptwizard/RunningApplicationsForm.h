#pragma once

#include <QDialog>
#include <QList>

#include "comm/Event.h"
#include "scriptwizard/ApplicationRecord.h"
#include "scriptwizard/RunningWindows.h"

class QPushButton;
class QTreeWidget;

// Lists the visible applications of the desktop so the user can pick the one
// a script should find.
class TRunningApplicationsForm : public QDialog {
 public:
  using TTranslateEvent = TEvent<QString(const QString&)>;

  explicit TRunningApplicationsForm(QWidget* aOwner = nullptr);

  QTreeWidget* ListView_Applications = nullptr;
  QPushButton* Button_OK = nullptr;
  QPushButton* Button_Cancel = nullptr;

  void SetOnTranslate(TTranslateEvent::THandler aHandler) { mTranslateEvent.Set(std::move(aHandler)); }
  // Unset: the default source.
  void SetWindowSource(TRunningWindowSource aSource) { mWindowSource = std::move(aSource); }
  // Translates, then lists.
  void Initialize();

  const QList<TApplicationRecord>& ActiveApplications() const { return mActiveApplications; }
  int SelectedActiveApplicationIndex() const { return mSelectedActiveApplicationIndex; }
  QString SelectedApplicationCaption() const;
  QString SelectedApplicationExePath() const;

  // Whether a window is listed; aOwnProcessId is this program's.
  static bool Listed(const TRunningWindow& aWindow, qint64 aOwnProcessId);
  static constexpr int kMaximalCaptionLength = 129;

 protected:
  void accept() override;
  void reject() override;

 private:
  void ListApplications();
  void RefreshOK();
  const TApplicationRecord* Selected() const;

  QList<TApplicationRecord> mActiveApplications;
  int mSelectedActiveApplicationIndex = -1;
  TTranslateEvent mTranslateEvent = TTranslateEvent::PassingFirst();
  TRunningWindowSource mWindowSource;
};
