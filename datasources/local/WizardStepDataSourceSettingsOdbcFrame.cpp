#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include "comm/JsonReader.h"
#include "datasources/local/ConnectionString.h"
#include "datasources/local/ConnectionStringPrompt.h"

using namespace JsonRead;

namespace {
const QString kConnectionString = QStringLiteral("connectionstring");
const QString kQuery = QStringLiteral("query");
const QString kDatabaseName = QStringLiteral("databasename");
const QString kTableName = QStringLiteral("tablename");
const QString kTables = QStringLiteral("tables");

constexpr int kLeft = 12;
constexpr int kButtonTop = 46;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 25;
constexpr int kConnectionLeft = 146;
constexpr int kConnectionTop = 51;
const QRect kPanel(12, 77, 734, 389);
// Inside the panel: each choice with its input indented beneath it.
constexpr int kIndent = 16;
constexpr int kRadioHeight = 20;
const QRect kTree(kIndent, 22, 718, 210);
constexpr int kCustomRadioTop = 240;
const QRect kMemo(kIndent, 262, 718, 100);
constexpr int kTestQueryTop = 368;
}  // namespace

TWizardStepDataSourceSettingsOdbcFrame::TWizardStepDataSourceSettingsOdbcFrame(QWidget* aOwner,
                                                                               const QString& aDatasourceIdentifier,
                                                                               const QString& aDatasourceHeader)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Button_ODBCConfigure = new QPushButton(QStringLiteral("Configure"), this);
  Button_ODBCConfigure->setObjectName(QStringLiteral("Button_ODBCConfigure"));
  Button_ODBCConfigure->setGeometry(kLeft, kButtonTop, kButtonWidth, kButtonHeight);
  connect(Button_ODBCConfigure, &QPushButton::clicked, this, [this] { Button_ODBCConfigureClick(); });
  Label_ODBCConnection = new QLabel(QStringLiteral("No ODBC selected"), this);
  Label_ODBCConnection->setObjectName(QStringLiteral("Label_ODBCConnection"));
  Label_ODBCConnection->setTextFormat(Qt::PlainText);
  Label_ODBCConnection->setGeometry(kConnectionLeft, kConnectionTop, kPanel.right() + 1 - kConnectionLeft,
                                    Label_ODBCConnection->sizeHint().height());
  ImageList_DatabaseTables = {style()->standardIcon(QStyle::SP_DriveHDIcon),
                              style()->standardIcon(QStyle::SP_FileDialogDetailedView)};
  BuildPanel();
}

void TWizardStepDataSourceSettingsOdbcFrame::BuildPanel() {
  Panel_ODBCData = new QWidget(this);
  Panel_ODBCData->setObjectName(QStringLiteral("Panel_ODBCData"));
  Panel_ODBCData->setGeometry(kPanel);
  Panel_ODBCData->hide();

  RadioButton_UseExistingTable = new QRadioButton(QStringLiteral("Use an existing table"), Panel_ODBCData);
  RadioButton_UseExistingTable->setObjectName(QStringLiteral("RadioButton_UseExistingTable"));
  RadioButton_UseExistingTable->setGeometry(0, 0, kPanel.width(), kRadioHeight);
  RadioButton_UseExistingTable->setChecked(true);
  connect(RadioButton_UseExistingTable, &QRadioButton::clicked, this, [this] { RadioButton_UseExistingTableClick(); });

  TreeView_DatabaseTables = new QTreeWidget(Panel_ODBCData);
  TreeView_DatabaseTables->setObjectName(QStringLiteral("TreeView_DatabaseTables"));
  TreeView_DatabaseTables->setGeometry(kTree);
  TreeView_DatabaseTables->setHeaderHidden(true);
  TreeView_DatabaseTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView_DatabaseTables->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView_DatabaseTables->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeView_DatabaseTables->setAllColumnsShowFocus(true);
  connect(TreeView_DatabaseTables, &QTreeWidget::itemSelectionChanged, this, [this] { TreeView_DatabaseTablesClick(); });

  RadioButton_UseACustomODBCQuery = new QRadioButton(QStringLiteral("Use a custom ODBC query"), Panel_ODBCData);
  RadioButton_UseACustomODBCQuery->setObjectName(QStringLiteral("RadioButton_UseACustomODBCQuery"));
  RadioButton_UseACustomODBCQuery->setGeometry(0, kCustomRadioTop, kPanel.width(), kRadioHeight);
  connect(RadioButton_UseACustomODBCQuery, &QRadioButton::clicked, this,
          [this] { RadioButton_UseACustomODBCQueryClick(); });

  Memo_ODBCQuery = new QPlainTextEdit(Panel_ODBCData);
  Memo_ODBCQuery->setObjectName(QStringLiteral("Memo_ODBCQuery"));
  Memo_ODBCQuery->setGeometry(kMemo);
  Memo_ODBCQuery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo_ODBCQuery->setEnabled(false);
  connect(Memo_ODBCQuery, &QPlainTextEdit::textChanged, this, [this] { Memo_ODBCQueryChange(); });

  Label_TestQuery = new QLabel(QStringLiteral("Test query"), Panel_ODBCData);
  Label_TestQuery->setObjectName(QStringLiteral("Label_TestQuery"));
  Label_TestQuery->setCursor(Qt::PointingHandCursor);
  QPalette link = Label_TestQuery->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    link.setColor(group, QPalette::WindowText, link.color(group, QPalette::Link));
  Label_TestQuery->setPalette(link);
  Label_TestQuery->move(kIndent, kTestQueryTop);
  Label_TestQuery->setEnabled(false);
  Label_TestQuery->installEventFilter(this);

  Label_TestQueryResult = new QLabel(Panel_ODBCData);
  Label_TestQueryResult->setObjectName(QStringLiteral("Label_TestQueryResult"));
  Label_TestQueryResult->setTextFormat(Qt::PlainText);
}

void TWizardStepDataSourceSettingsOdbcFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  SetPageHeader(DoTranslate(QStringLiteral("Configure the ODBC connection")));
  Button_ODBCConfigure->setText(DoTranslate(QStringLiteral("Configure")));
  ShowConnection();
  RadioButton_UseExistingTable->setText(DoTranslate(QStringLiteral("Use an existing table from an existing database")));
  RadioButton_UseACustomODBCQuery->setText(DoTranslate(QStringLiteral("Use an ODBC query")));
  Label_TestQuery->setText(DoTranslate(QStringLiteral("Test query")));
  Label_TestQuery->adjustSize();
  const int resultLeft = Label_TestQuery->geometry().right() + 1 + kResultGap;
  Label_TestQueryResult->setGeometry(resultLeft, Label_TestQuery->y(), kPanel.width() - resultLeft,
                                     Label_TestQuery->height());
}

// The string is shown with its passwords masked; the setting keeps them.
void TWizardStepDataSourceSettingsOdbcFrame::ShowConnection() {
  Label_ODBCConnection->setText(mODBCConnectionString.isEmpty() ? DoTranslate(QStringLiteral("No ODBC selected"))
                                                                : TConnectionString::Masked(mODBCConnectionString));
}

bool TWizardStepDataSourceSettingsOdbcFrame::DataPanelShown() const { return !Panel_ODBCData->isHidden(); }

bool TWizardStepDataSourceSettingsOdbcFrame::CustomQueryMode() const {
  return RadioButton_UseACustomODBCQuery->isChecked();
}

QTreeWidgetItem* TWizardStepDataSourceSettingsOdbcFrame::SelectedTable() const {
  const QList<QTreeWidgetItem*> selected = TreeView_DatabaseTables->selectedItems();
  return !selected.isEmpty() && selected.first()->parent() ? selected.first() : nullptr;
}

bool TWizardStepDataSourceSettingsOdbcFrame::ReadyToProceed() const {
  if (mODBCConnectionString.isEmpty() || !DataPanelShown() || State() == eDataSourceSettingsFrameStateWaitingForInfo)
    return false;
  return CustomQueryMode() ? !Memo_ODBCQuery->toPlainText().isEmpty() : SelectedTable() != nullptr;
}

void TWizardStepDataSourceSettingsOdbcFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowStateAt(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kCheckingTop);
}

void TWizardStepDataSourceSettingsOdbcFrame::StartInfoRequest(const QString& aInfo) {
  TWizardStepDataSourceSettingsFrame::StartInfoRequest(aInfo);
  if (aInfo == kTables)
    ShowStateAt(DoTranslate(QStringLiteral("Checking ODBC connection")), true, kCheckingConnectionTop);
}

// Below the panel only one line is left; the line is kept inside the page.
void TWizardStepDataSourceSettingsOdbcFrame::ShowStateAt(const QString& aText, bool aAnimate, int aTop) {
  Label_State->resize(kStateWidth, qMin(kStateHeight, kDesignHeight - aTop));
  ShowState(aText, aAnimate, kLeft, aTop);
}

void TWizardStepDataSourceSettingsOdbcFrame::Button_ODBCConfigureClick() {
  const TConnectionStringPromptResult prompt = PromptConnectionString(this, mODBCConnectionString);
  if (!prompt.Confirmed) return;
  mODBCConnectionString.clear();
  TreeView_DatabaseTables->clear();
  Memo_ODBCQuery->clear();
  mODBCConnectionString = prompt.ConnectionString;
  ShowConnection();
  StartInfoRequest(kTables);
  DoStateChanged();
}

void TWizardStepDataSourceSettingsOdbcFrame::DatasourceRequestInfoResponse(const QString& aFailReason,
                                                                           const QString& aInfoResult) {
  TWizardStepDataSourceSettingsFrame::DatasourceRequestInfoResponse(aFailReason, aInfoResult);
  const TJsonDocument document(aInfoResult);
  const TJsonValue* answer = document.Object();
  const TJsonValue* schema = answer ? ObjectMember(*answer, u"Schema") : nullptr;
  if (!aFailReason.isEmpty() || !schema) {
    Panel_ODBCData->hide();
    SetStateText(aFailReason.isEmpty() ? RequestErrorText() : aFailReason, false);
    return;
  }
  Panel_ODBCData->show();
  // The panel covers where "Checking ODBC connection" stood: the line waits below it.
  ShowStateAt(QString(), false, kCheckingTop);
  // A query given with the settings wins over a given table.
  const bool custom = !mCurrentSettingQuery.isEmpty();
  (custom ? RadioButton_UseACustomODBCQuery : RadioButton_UseExistingTable)->setChecked(true);
  Memo_ODBCQuery->setPlainText(custom ? mCurrentSettingQuery : QString());
  ApplyMode();
  FillTables(String(*answer, u"DefaultDatabase"), *schema);
}

void TWizardStepDataSourceSettingsOdbcFrame::FillTables(const QString& aDefaultDatabase, const TJsonValue& aSchema) {
  QTreeWidgetItem* given = nullptr;
  {
    const QSignalBlocker quiet(TreeView_DatabaseTables);
    TreeView_DatabaseTables->clear();
    for (int i = 0; i < MemberCount(aSchema); ++i) {
      const QString database = MemberName(aSchema, i);
      auto* node = new QTreeWidgetItem(TreeView_DatabaseTables, {database});
      node->setIcon(0, ImageList_DatabaseTables.at(eImageDatabase));
      node->setData(0, kImageIndexRole, int(eImageDatabase));
      const TJsonValue& tables = MemberValue(aSchema, i);
      for (int t = 0; IsArray(tables) && t < ArraySize(tables); ++t) {
        auto* table = new QTreeWidgetItem(node, {Text(ArrayElement(tables, t))});
        table->setIcon(0, ImageList_DatabaseTables.at(eImageTable));
        table->setData(0, kImageIndexRole, int(eImageTable));
        if (!given && database == mCurrentSettingDatabaseName && table->text(0) == mCurrentSettingTableName)
          given = table;
      }
      node->setExpanded(database == aDefaultDatabase);
    }
    if (given) {
      TreeView_DatabaseTables->setCurrentItem(given);
      TreeView_DatabaseTables->scrollToItem(given);
    }
  }
  // As a click on the node would: the wizard learns that the page is ready.
  if (given) TreeView_DatabaseTablesClick();
}

void TWizardStepDataSourceSettingsOdbcFrame::ApplyMode() {
  const bool custom = CustomQueryMode();
  TreeView_DatabaseTables->setEnabled(!custom);
  Memo_ODBCQuery->setEnabled(custom);
  Label_TestQuery->setEnabled(custom);
  Label_TestQueryResult->clear();
  DoStateChanged();
}

void TWizardStepDataSourceSettingsOdbcFrame::RadioButton_UseExistingTableClick() { ApplyMode(); }
void TWizardStepDataSourceSettingsOdbcFrame::RadioButton_UseACustomODBCQueryClick() { ApplyMode(); }
void TWizardStepDataSourceSettingsOdbcFrame::TreeView_DatabaseTablesClick() { DoStateChanged(); }
void TWizardStepDataSourceSettingsOdbcFrame::Memo_ODBCQueryChange() { DoStateChanged(); }

bool TWizardStepDataSourceSettingsOdbcFrame::eventFilter(QObject* aWatched, QEvent* aEvent) {
  if (aWatched == Label_TestQuery && aEvent->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton && Label_TestQuery->isEnabled()) {
    Label_TestQueryClick();
    return true;
  }
  return TWizardStepDataSourceSettingsFrame::eventFilter(aWatched, aEvent);
}

void TWizardStepDataSourceSettingsOdbcFrame::Label_TestQueryClick() {
  if (!CustomQueryMode()) return;
  SetState(eDataSourceSettingsFrameStateWaitingForInfo);
  const QString requestId = NewRequestIdentifier();
  SetAsyncRequestIdentifier(requestId);
  mTestQueryIds.append(requestId);
  DoRequestData(DatasourceIdentifier(), requestId, DatasourceSettings(), kQueryTestRowCount);
  DoStateChanged();
  Label_TestQueryResult->setText(DoTranslate(QStringLiteral("Testing query")));
}

void TWizardStepDataSourceSettingsOdbcFrame::DatasourceRequestDataResponse(const QString& aFailReason,
                                                                           const QString& aDataResult) {
  if (mTestQueryIds.contains(AsyncRequestIdentifier()) && State() == eDataSourceSettingsFrameStateWaitingForInfo) {
    Label_TestQueryResult->setText(QueryTestResultText(aFailReason, aDataResult));
    SetState(eDataSourceSettingsFrameStateIdle);
    DoStateChanged();
    return;
  }
  // Fields and scripts built on another table or query no longer fit.
  if (ChoiceDiffersFromGiven()) DoDatasourceClear();
  TWizardStepDataSourceSettingsFrame::DatasourceRequestDataResponse(aFailReason, aDataResult);
}

QString TWizardStepDataSourceSettingsOdbcFrame::QueryTestResultText(const QString& aFailReason,
                                                                    const QString& aDataResult) const {
  const QString failed = DoTranslate(QStringLiteral("Query failed")) + QStringLiteral(": ");
  if (!aFailReason.isEmpty()) return failed + aFailReason;
  if (aDataResult.isEmpty()) return failed + DoTranslate(QStringLiteral("invalid query"));
  const TJsonDocument document(aDataResult);
  if (!document.Object()) return RequestErrorText();
  const TJsonValue* total = Member(*document.Object(), u"TotalRecords");
  qint64 count = 0;
  if (total) {
    bool whole = IsNumber(*total);
    if (whole) count = Text(*total).toLongLong(&whole);
    if (!whole) return QStringLiteral("\"TotalRecords\" is not a whole number: ") + Text(*total);
  }
  if (count == -1) return DoTranslate(QStringLiteral("Query ok"));
  if (count == 0) return DoTranslate(QStringLiteral("No records found"));
  return QString::number(count) + u' ' + DoTranslate(QStringLiteral("records found"));
}

bool TWizardStepDataSourceSettingsOdbcFrame::ChoiceDiffersFromGiven() const {
  if (CustomQueryMode()) {
    const QString query = Memo_ODBCQuery->toPlainText();
    return !query.isEmpty() && query != mCurrentSettingQuery;
  }
  const QTreeWidgetItem* table = SelectedTable();
  return table && (table->parent()->text(0) != mCurrentSettingDatabaseName || table->text(0) != mCurrentSettingTableName);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsOdbcFrame::DatasourceSettings() const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{kConnectionString, mODBCConnectionString}};
  if (!DataPanelShown()) return settings;
  if (CustomQueryMode()) {
    const QString query = Memo_ODBCQuery->toPlainText();
    if (!query.isEmpty()) settings.append({kQuery, query});
  } else if (const QTreeWidgetItem* table = SelectedTable()) {
    settings.append({kDatabaseName, table->parent()->text(0)});
    settings.append({kTableName, table->text(0)});
  }
  return settings;
}

void TWizardStepDataSourceSettingsOdbcFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  mODBCConnectionString = GetIdentifierValue(aSettings, kConnectionString).Text();
  ShowConnection();
  mCurrentSettingQuery = GetIdentifierValue(aSettings, kQuery).Text();
  mCurrentSettingDatabaseName = GetIdentifierValue(aSettings, kDatabaseName).Text();
  mCurrentSettingTableName = GetIdentifierValue(aSettings, kTableName).Text();
  if (!mODBCConnectionString.isEmpty()) StartInfoRequest(kTables);
  DoStateChanged();
}
