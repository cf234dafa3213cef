#pragma once

#include <QDialog>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Edits one virtual field: its name, its definition (a click on a field puts
// its reference at the caret) and its type.
class TVantiroConfiguration2014VirtualColumnConfigurationForm : public QDialog {
 public:
  // The name a new column starts with.
  static constexpr const char* kDesignColumnName = "My Column Name";

  explicit TVantiroConfiguration2014VirtualColumnConfigurationForm(QWidget* aParent = nullptr);

  QLabel* Label_Name = nullptr;
  QLineEdit* Edit_Name = nullptr;
  QLabel* Label_Definition = nullptr;
  QLineEdit* Edit_Definition = nullptr;
  QLabel* Label_Type = nullptr;
  QComboBox* ComboBox_Type = nullptr;
  QLabel* Label_RecognitionFields = nullptr;
  QListWidget* ListBox_RecognitionFields = nullptr;
  QPushButton* Button_OK = nullptr;
  QPushButton* Button_Cancel = nullptr;

  QString ColumnCaption() const;
  void SetColumnCaption(const QString& aValue);
  QString ColumnDefinition() const;
  void SetColumnDefinition(const QString& aValue);
  TVantiro2014CommunicationDatasourceFieldTypeEnum ColumnType() const;
  void SetColumnType(TVantiro2014CommunicationDatasourceFieldTypeEnum aValue);
  void SetDatasourceFieldLabels(const QStringList& aLabels);
  void SetOnTranslate(TEvent<QString(const QString&)>::THandler aHandler) { mTranslateEvent.Set(std::move(aHandler)); }

  // After the labels are set: translates the texts and fills the types.
  void Initialize();
  void ListBox_RecognitionFieldsClick();

 private:
  QString Translate(const QString& aText) const { return mTranslateEvent(aText); }
  void Arrange();

  TEvent<QString(const QString&)> mTranslateEvent = TEvent<QString(const QString&)>::PassingFirst();
};
