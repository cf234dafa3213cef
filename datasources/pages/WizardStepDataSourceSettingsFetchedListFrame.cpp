/*
 * Adds a button, a combo box or a check list to the typed inputs and fills it from an info
 * request. FetchList sends the request, from Initialize or from the button;
 * DatasourceRequestInfoResponse drops the old entries and FillList reads the answer as mList.Form
 * demands. A stored choice may arrive before the list, so WriteOwnPart keeps it in mStoredValue,
 * and ChooseStored applies it at once and again after a Result array is read. Through its
 * overrides the base frame includes the list in its readiness, settings and layout.
 */
#include "datasources/pages/WizardStepDataSourceSettingsFetchedListFrame.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "comm/JsonReader.h"
#include "datasources/pages/SettingInputControls.h"

using namespace JsonRead;

namespace {
constexpr int kButtonGap = 6;
constexpr int kListViewHeight = 300;
// Joins the ids of the checked rows into one value, which ChooseStored splits again, so an id must
// not contain a tab.
constexpr QChar kEntrySeparator = QLatin1Char('\t');
using TC = TSettingInputControls;
}  // namespace

// The form decides which controls exist, and the other methods test the pointers for null rather
// than the form. aList is kept by reference and must outlive the frame.
TWizardStepDataSourceSettingsFetchedListFrame::TWizardStepDataSourceSettingsFetchedListFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader,
    std::span<const TSettingInput> aInputs, const TFetchedList& aList)
    : TWizardStepDataSourceSettingsInputsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader, aInputs),
      mList(aList) {
  if (aList.Form == eListCheckedAddressBooks) {
    ListView_List = new QTreeWidget(this);
    ListView_List->setObjectName(QString::fromUtf8(aList.Control));
    ListView_List->setColumnCount(2);
    ListView_List->setRootIsDecorated(false);
    ListView_List->header()->resizeSection(0, kNameColumnWidth);
    ListView_List->header()->resizeSection(1, kCountColumnWidth);
    // Stays hidden until FillList has read an answer.
    ListView_List->hide();
    connect(ListView_List, &QTreeWidget::itemChanged, this, [this] { DoStateChanged(); });
  } else if (aList.Form != eListTextIntoInput) {
    Label_List = new QLabel(this);
    // The part after the first underscore is reused: a control named ComboBox_Abc gets the label
    // Label_Abc.
    Label_List->setObjectName(QStringLiteral("Label_") + QString::fromUtf8(aList.Control).section(QLatin1Char('_'), 1));
    ComboBox_List = new QComboBox(this);
    ComboBox_List->setObjectName(QString::fromUtf8(aList.Control));
    connect(ComboBox_List, &QComboBox::currentIndexChanged, this, [this] { SettingEditChanged(); });
  }
  if (aList.Button) {
    Button_Fetch = new QPushButton(this);
    Button_Fetch->setObjectName(QString::fromUtf8(aList.Button));
    connect(Button_Fetch, &QPushButton::clicked, this, [this] { FetchList(); });
  }
  UpdateButton();
  // The base constructor has arranged the rows already, but virtual calls made there do not reach
  // this class, so the controls created here still need placing.
  ArrangeControls();
}

void TWizardStepDataSourceSettingsFetchedListFrame::Initialize() {
  TWizardStepDataSourceSettingsInputsFrame::Initialize();
  // Without a button nothing else would ask for the list.
  if (!mList.Button) FetchList();
}

void TWizardStepDataSourceSettingsFetchedListFrame::TranslateTexts() {
  if (Label_List) Label_List->setText(DoTranslate(QString::fromUtf8(mList.Caption)));
  if (Button_Fetch) Button_Fetch->setText(DoTranslate(QString::fromUtf8(mList.ButtonCaption)));
  if (ListView_List) ListView_List->setHeaderLabels({DoTranslate(QStringLiteral("Name")), DoTranslate(QStringLiteral("Count"))});
  // The base call arranges the controls, which measures the button and the label by their texts,
  // so those are set first.
  TWizardStepDataSourceSettingsInputsFrame::TranslateTexts();
}

int TWizardStepDataSourceSettingsFetchedListFrame::ArrangeBelowInputs(int aTop) {
  const int column = Inputs().InputColumn();
  int top = aTop;
  if (mList.Form == eListTextIntoInput && Button_Fetch) {
    // Beside the input the detected fields go into.
    Button_Fetch->setGeometry(column + TC::kInputWidth + kButtonGap, top - TC::kRowHeight,
                              Button_Fetch->sizeHint().width(), TC::kRowHeight - 2);
    // The button shares the row of the last input, so it adds no height.
    return top;
  }
  if (Button_Fetch) {
    Button_Fetch->setGeometry(column, top, qMax(TC::kInputWidth / 2, Button_Fetch->sizeHint().width()), TC::kRowHeight - 2);
    top += TC::kRowHeight;
  }
  if (ComboBox_List) {
    Label_List->setGeometry(TC::kLabelLeft, top + 3, column - TC::kLabelLeft, Label_List->sizeHint().height());
    ComboBox_List->setGeometry(column, top, TC::kInputWidth, TC::kRowHeight - 2);
    top += TC::kRowHeight;
  }
  if (ListView_List) {
    // Columns of 400 and 100 plus 30 give a width of 530; with the gap, the list takes 306 of
    // height.
    ListView_List->setGeometry(TC::kLabelLeft, top, kNameColumnWidth + kCountColumnWidth + 30, kListViewHeight);
    top += kListViewHeight + kButtonGap;
  }
  return top;
}

void TWizardStepDataSourceSettingsFetchedListFrame::FetchList() {
  StartInfoRequest(QString::fromUtf8(mList.Info));
  // The layout counts the height of the check list even while it is hidden, so for address books
  // the waiting text gets a fixed position instead of the bottom of the rows.
  const int top = mList.Form == eListCheckedAddressBooks ? kAddressBookTop : RowsBottom();
  ShowState(DoTranslate(QString::fromUtf8(mList.RequestingText)), true, TC::kLabelLeft, top);
}

// Looks at line edits only; optional ones never hold the button back, and text of spaces alone
// counts as empty.
bool TWizardStepDataSourceSettingsFetchedListFrame::TypedInputsFilled() const {
  for (const auto& control : Inputs().Controls()) {
    const auto* edit = qobject_cast<const QLineEdit*>(control.Widget);
    if (edit && !(control.Input->Options & eSettingOptional) && edit->text().trimmed().isEmpty()) return false;
  }
  return true;
}

void TWizardStepDataSourceSettingsFetchedListFrame::UpdateButton() {
  if (Button_Fetch) Button_Fetch->setEnabled(TypedInputsFilled());
}

void TWizardStepDataSourceSettingsFetchedListFrame::SettingEditChanged() {
  UpdateButton();
  // An edit makes an earlier failure text out of date. The idle test keeps the text of a running
  // request in place.
  if (Button_Fetch && State() == eDataSourceSettingsFrameStateIdle) SetStateText(QString(), false);
  TWizardStepDataSourceSettingsInputsFrame::SettingEditChanged();
}

void TWizardStepDataSourceSettingsFetchedListFrame::DatasourceRequestInfoResponse(const QString& aFailReason,
                                                                                  const QString& aInfoResult) {
  // Old entries go first, so after a failed request the combo box has index -1 and OwnPartReady
  // refuses it.
  if (ComboBox_List) ComboBox_List->clear();
  if (ListView_List) ListView_List->clear();
  if (!aFailReason.isEmpty()) {
    SetStateText(aFailReason, false);
  } else if (!TJsonDocument(aInfoResult).Object()) {
    SetStateText(RequestErrorText(), false);
  } else if (!FillList(aInfoResult)) {
    // The text is set after FillList has run, because filling the combo box can reach
    // SettingEditChanged, which clears the text while idle.
    SetStateText(DoTranslate(QStringLiteral("Response error: ")) +
                     DoTranslate(QStringLiteral("the list \"%1\" could not be read")).arg(QString::fromUtf8(mList.Info)),
                 false);
  } else {
    SetStateText(QString(), false);
  }
  TWizardStepDataSourceSettingsInputsFrame::DatasourceRequestInfoResponse(aFailReason, aInfoResult);
}

bool TWizardStepDataSourceSettingsFetchedListFrame::FillList(const QString& aInfoResult) {
  const TJsonDocument document(aInfoResult);
  // The caller has already refused an answer that is not an object, so the pointer is not null
  // here.
  const TJsonValue& answer = *document.Object();
  switch (mList.Form) {
    case eListNamesById: {
      const std::u16string info = QString::fromUtf8(mList.Info).toStdU16String();
      const TJsonValue* names = ObjectMember(answer, info);
      if (!names) return false;
      // Member names are the ids and their values the captions: {"7": "Abc"} shows Abc and sends
      // 7.
      for (int i = 0; i < MemberCount(*names); ++i)
        ComboBox_List->addItem(Text(MemberValue(*names, i)), MemberName(*names, i));
      ComboBox_List->setCurrentIndex(ComboBox_List->count() > 0 ? 0 : -1);
      return true;
    }
    case eListTextIntoInput: {
      const TJsonValue* result = Member(answer, u"Result");
      if (!result || !IsText(*result)) return false;
      // The text goes into the last input, the one beside the button, and is then sent as an
      // ordinary input.
      if (!Inputs().Controls().isEmpty())
        if (auto* edit = qobject_cast<QLineEdit*>(Inputs().Controls().last().Widget)) edit->setText(Text(*result));
      return true;
    }
    default: break;
  }
  const TJsonValue* result = ArrayMember(answer, u"Result");
  if (!result) return false;
  for (int i = 0; i < ArraySize(*result); ++i) {
    const TJsonValue& entry = ArrayElement(*result, i);
    if (mList.Form == eListTexts) {
      ComboBox_List->addItem(Text(entry), Text(entry));
      continue;
    }
    if (!IsObject(entry)) return false;
    const TJsonValue* countValue = Member(entry, u"Count");
    // A missing count, or one that is not a number, becomes -1, which keeps it apart from a real
    // 0.
    const qint64 count = countValue && IsNumber(*countValue) ? Text(*countValue).toLongLong() : -1;
    if (mList.Form == eListCollections) {
      QString caption = String(entry, u"Caption");
      // A count of 12 makes the caption Abc read "Abc (12 items)"; an unknown count leaves it as
      // it is.
      if (count >= 0) caption += QStringLiteral(" (") + QString::number(count) + DoTranslate(QStringLiteral(" items)"));
      ComboBox_List->addItem(caption, String(entry, u"Slug"));
    } else {
      auto* row = new QTreeWidgetItem(ListView_List, {String(entry, u"Name"), QString::number(qMax<qint64>(count, 0))});
      row->setData(0, Qt::UserRole, String(entry, u"EntryId"));
      // Address books with entries start checked. Those with a count of 0 or an unknown one both
      // show 0 and start unchecked.
      row->setCheckState(0, count > 0 ? Qt::Checked : Qt::Unchecked);
    }
  }
  if (ListView_List) {
    mListShown = true;
    ListView_List->show();
  }
  ChooseStored();
  return true;
}

// The stored choice is taken again when the list holds it; otherwise the first entry.
void TWizardStepDataSourceSettingsFetchedListFrame::ChooseStored() {
  if (ComboBox_List) {
    const int stored = mStoredValue.isEmpty() ? -1 : ComboBox_List->findData(mStoredValue);
    ComboBox_List->setCurrentIndex(stored >= 0 ? stored : (ComboBox_List->count() > 0 ? 0 : -1));
  }
  if (ListView_List && !mStoredValue.isEmpty()) {
    // A stored value replaces the check marks set from the counts: ids a and c over rows a, b and
    // c leave b unchecked. An empty value keeps the marks.
    const QStringList ids = mStoredValue.split(kEntrySeparator);
    for (int i = 0; i < ListView_List->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = ListView_List->topLevelItem(i);
      row->setCheckState(0, ids.contains(row->data(0, Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
  }
}

// Address books are ready once a list has been shown, even with no row checked. A form with
// neither control sets no condition of its own.
bool TWizardStepDataSourceSettingsFetchedListFrame::OwnPartReady() const {
  if (ComboBox_List) return ComboBox_List->currentIndex() >= 0;
  if (ListView_List) return mListShown;
  return true;
}

void TWizardStepDataSourceSettingsFetchedListFrame::ReadOwnPart(
    TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const {
  const QString identifier = QString::fromUtf8(mList.Identifier);
  // The data of the entry is sent, not the caption shown.
  if (ComboBox_List) aSettings.append({identifier, ComboBox_List->currentData().toString()});
  if (ListView_List) {
    QStringList checked;
    for (int i = 0; i < ListView_List->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = ListView_List->topLevelItem(i);
      if (row->checkState(0) == Qt::Checked) checked.append(row->data(0, Qt::UserRole).toString());
    }
    aSettings.append({identifier, checked.join(kEntrySeparator)});
  }
}

void TWizardStepDataSourceSettingsFetchedListFrame::WriteOwnPart(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  // A board is fetched and chosen again; other lists take the stored entry back once fetched.
  mStoredValue = mList.Form == eListNamesById
                     ? QString()
                     : GetIdentifierValue(aSettings, QString::fromUtf8(mList.Identifier)).Text();
  // Before the fetch there are no entries to match; FillList calls this again when they arrive.
  ChooseStored();
}

void TWizardStepDataSourceSettingsFetchedListFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  TWizardStepDataSourceSettingsInputsFrame::SetDatasourceSettings(aSettings);
  // The stored values may have filled the typed inputs, so the button is judged anew.
  UpdateButton();
}
