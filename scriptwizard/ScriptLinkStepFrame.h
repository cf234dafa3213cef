#pragma once

#include "scriptwizard/ScriptStepFrame.h"

class QListWidget;
class QListWidgetItem;
class TKeyPressPanel;

// A step whose texts take placeholders: a link (program or address) with
// lists of the recognition's fields and of the call fields; clicking an item
// puts its placeholder into the target edit.
class TScriptLinkStepFrame : public TScriptStepFrame {
 public:
  TScriptLinkStepFrame(QWidget* aOwner, const TFields& aDatasourceFields);

  QLabel* Label_Link = nullptr;
  QLineEdit* Edit_Link = nullptr;
  QLabel* Label_RecognitionFields = nullptr;
  QListWidget* ListBox_RecognitionFields = nullptr;
  QLabel* Label_CallFields = nullptr;
  QListWidget* ListBox_CallFields = nullptr;
  TKeyPressPanel* mActionResetDefaults = nullptr;

  void Initialize() override;
  void InitializeFocus() override;
  void FieldItemClicked(QListWidget* aList, int aRow);

 protected:
  // The edit placeholders go into.
  virtual QLineEdit* TargetEdit() const { return Edit_Link; }
  virtual void ResetDefaultsClick() = 0;
  // Lays the lists out from aLabelTop down, aHeight high, and the link below them.
  void PlaceFieldLists(int aLabelTop, int aHeight);
  void ShowResetLink(bool aVisible);
};
