#pragma once

#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "wizard/RecognitionStepRoles.h"
#include "stepframe/WizardStepFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class TKeyPressPanel;
class TListBoxNoScroll;

// The columns of the tested data source side by side, each with its label,
// its type and its preview values, plus virtual fields computed from them.
class TWizardStepDataSourceFieldsFrame : public TWizardStepFrame, public TFieldsStepRole {
 public:
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
  // Opens the virtual field dialog on the given values; false when cancelled.
  struct TVirtualField {
    QString Caption;
    QString Definition;
    TVantiro2014CommunicationDatasourceFieldTypeEnum Type = eVantiro2014CommunicationDatasourceFieldTypeCustomField;
  };
  using TVirtualFieldEditor = std::function<bool(const QStringList& aLabels, TVirtualField& aField)>;

  static constexpr int kColumnWidth = 150;
  static constexpr int kScrollBarHeight = 17;

  TWizardStepDataSourceFieldsFrame(QWidget* aOwner, const TFields& aFields, const TStringArrayArray& aRows,
                                   const QString& aDatasourceIdentifier);
  TWizardStepDataSourceFieldsFrame(QWidget* aOwner, const TFields& aFields, const TStringArrayArray& aRows,
                                   const QString& aDatasourceIdentifier, const TFieldTypesArray& aXmlFieldTypes);

  QLabel* Label_StopReason = nullptr;
  // Which fields of an edited recognition a new connection test no longer offers.
  QLabel* Label_DroppedFields = nullptr;
  QWidget* Panel_Fields = nullptr;
  QWidget* Panel_FieldsInner = nullptr;
  QScrollBar* ScrollBar_Fields = nullptr;

  // TFieldsStepRole
  TFields DatasourceFields() const override;
  void SetDatasourceFields(const TFields& aFields) override;
  bool FieldsOK() override;
  QString DatasourceIdentifier() const override { return mDatasourceIdentifier; }
  void SetOnGetAreaCode(std::function<QString()> aHandler) override { mGetAreaCodeEvent.Set(std::move(aHandler)); }
  void SetOnGetCountryCode(std::function<QString()> aHandler) override {
    mGetCountryCodeEvent.Set(std::move(aHandler));
  }
  void ShowDroppedFields(const QStringList& aLabels) override;

  const TStringArrayArray& PreviewRows() const { return mPreviewRows; }
  // The dialog by default; checks give their own answers.
  void SetVirtualFieldEditor(TVirtualFieldEditor aEditor) { mVirtualFieldEditor = std::move(aEditor); }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceFields; }
  void TranslateTexts() override;
  void Initialize() override;
  void InitializeFocus() override;
  void ArrangeControls() override;

  // The add, configure and delete actions of the column buttons.
  void AddVirtualField();
  void ChangeVirtualField(int aPosition);
  void DeleteVirtualField(int aPosition);

 private:
  struct TColumn {
    QWidget* Panel = nullptr;
    QLineEdit* Label = nullptr;
    QComboBox* Type = nullptr;
    TListBoxNoScroll* Preview = nullptr;
  };

  void TakeBackColumns();
  void BuildColumns();
  TColumn CreateColumn(int aPosition);
  int InitialTypeIndex(int aPosition) const;
  void FillColumnPreview(const TColumn& aColumn, int aPosition);
  void PadRows();
  void EvaluateVirtualField(int aPosition);
  QString FirstRowValue(int aPosition) const;
  QStringList LabelsWithoutDefinition() const;
  bool EditVirtualField(TVirtualField& aField);
  void UpdateScrollBar();
  void ScrollBar_FieldsChange(int aPosition);

  TFields mDatasourceFields;
  QString mDatasourceIdentifier;
  TStringArrayArray mPreviewRows;
  TGetStringEvent mGetAreaCodeEvent;
  TGetStringEvent mGetCountryCodeEvent;
  QList<TColumn> mColumns;
  TKeyPressPanel* mAddButton = nullptr;
  TVirtualFieldEditor mVirtualFieldEditor;
};
