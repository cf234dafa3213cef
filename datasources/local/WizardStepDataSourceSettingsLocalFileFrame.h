#pragma once

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QPushButton;
class TOpenFileDialog;

// What the spreadsheet and text-file pages share: a file chosen on this
// computer, for the local service to read. Files on a network share are
// refused before anything is asked.
class TWizardStepDataSourceSettingsLocalFileFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  static constexpr int kButtonTop = 46;
  static constexpr int kButtonWidth = 128;
  static constexpr int kButtonHeight = 25;
  static constexpr int kFileNameLeft = 146;
  static constexpr int kFileNameTop = 51;

  TWizardStepDataSourceSettingsLocalFileFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                              const QString& aDatasourceHeader);

  QLabel* Label_FileName = nullptr;
  QPushButton* Button_ChooseFile = nullptr;

  const QString& FileName() const { return mFileName; }

  void TranslateTexts() override;
  void Button_ChooseFileClick();

 protected:
  virtual const TOpenFileDialog& OpenDialog() const = 0;
  virtual QString PageHeaderText() const = 0;
  // Where the refusal of a network file, and the emptied state line, are shown.
  virtual int RefusedStateTop() const = 0;
  virtual int ChosenStateTop() const = 0;
  // After a choice was taken or refused.
  virtual void FileChosen() = 0;

  void SetFileName(const QString& aFileName);
  // The file name, or the translated "No file selected".
  void ShowFileName();

 private:
  QString mFileName;
};
