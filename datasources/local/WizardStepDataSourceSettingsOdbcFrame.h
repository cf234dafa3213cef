#pragma once

#include <QIcon>
#include <QList>
#include <QStringList>

#include "comm/JsonReader.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// A database reached through an ODBC connection string: one of its tables,
// or a query of the user's own that can be tried on ten rows first. The
// local service lists the tables and runs the queries.
class TWizardStepDataSourceSettingsOdbcFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  static constexpr int kQueryTestRowCount = 10;
  static constexpr int kCheckingTop = 472;
  static constexpr int kCheckingConnectionTop = 75;
  static constexpr int kResultGap = 10;
  enum TImageIndex { eImageDatabase = 0, eImageTable = 1 };
  // The tree node's image index is kept under this role.
  static constexpr int kImageIndexRole = Qt::UserRole + 1;

  TWizardStepDataSourceSettingsOdbcFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                         const QString& aDatasourceHeader);

  QPushButton* Button_ODBCConfigure = nullptr;
  QLabel* Label_ODBCConnection = nullptr;
  QWidget* Panel_ODBCData = nullptr;
  QRadioButton* RadioButton_UseExistingTable = nullptr;
  QTreeWidget* TreeView_DatabaseTables = nullptr;
  QRadioButton* RadioButton_UseACustomODBCQuery = nullptr;
  QPlainTextEdit* Memo_ODBCQuery = nullptr;
  QLabel* Label_TestQuery = nullptr;
  QLabel* Label_TestQueryResult = nullptr;
  QList<QIcon> ImageList_DatabaseTables;

  const QString& ConnectionString() const { return mODBCConnectionString; }
  const QStringList& TestQueryIds() const { return mTestQueryIds; }

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  void StartInfoRequest(const QString& aInfo) override;
  QString GetDefaultHelpPdf() const override { return QStringLiteral("ODBC Contact Replication Manual.pdf"); }
  void DatasourceRequestDataResponse(const QString& aFailReason, const QString& aDataResult) override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ODBCConfigureClick();
  void Label_TestQueryClick();
  void Memo_ODBCQueryChange();
  void RadioButton_UseACustomODBCQueryClick();
  void RadioButton_UseExistingTableClick();
  void TreeView_DatabaseTablesClick();

 protected:
  bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

 private:
  void BuildPanel();
  void ShowConnection();
  void ShowStateAt(const QString& aText, bool aAnimate, int aTop);
  bool DataPanelShown() const;
  bool CustomQueryMode() const;
  // The selected node when it is a table (a node under a database).
  QTreeWidgetItem* SelectedTable() const;
  // The tree from the answer's schema: a node per database holding its tables.
  void FillTables(const QString& aDefaultDatabase, const TJsonValue& aSchema);
  void ApplyMode();
  bool ChoiceDiffersFromGiven() const;
  QString QueryTestResultText(const QString& aFailReason, const QString& aDataResult) const;

  QString mODBCConnectionString;
  QString mCurrentSettingQuery;
  QString mCurrentSettingDatabaseName;
  QString mCurrentSettingTableName;
  QStringList mTestQueryIds;
};
