/*
 * Offers the available data source types in two ways and keeps the identifier of the chosen one.
 * FillTypes asks the wizard for the types, skips hidden ones, and makes a button for each base
 * method and a list entry for each of the others. A button chooses and moves on at once, while a
 * list selection only makes the page ready until the user proceeds or double-clicks.
 */
#include "wizard/steps/WizardStepDataSourceTypeFrame.h"

#include <QLabel>
#include <QListWidget>

#include "stepframe/CommandLinkPanel.h"

namespace {
constexpr int kIdentifierRole = Qt::UserRole;
}  // namespace

TWizardStepDataSourceTypeFrame::TWizardStepDataSourceTypeFrame(QWidget* aOwner) : TWizardStepFrame(aOwner) {
  Panel_BaseMethods = new TCommandLinkPanel(this, QStringLiteral("Panel_BaseMethods"), QPoint(3, 39), 370);
  Label_ApplicationSpecific = new QLabel(QStringLiteral("Choose an application-specific method"), this);
  Label_ApplicationSpecific->setObjectName(QStringLiteral("Label_ApplicationSpecific"));
  ListBox_ApplicationSpecific = new QListWidget(this);
  ListBox_ApplicationSpecific->setObjectName(QStringLiteral("ListBox_ApplicationSpecific"));
  ListBox_ApplicationSpecific->resize(361, 177);
  // Clicks, keys and mouse all end in a changed selection.
  connect(ListBox_ApplicationSpecific, &QListWidget::itemSelectionChanged, this, [this] {
    SelectFromList();
    DoStateChanged();
  });
  connect(ListBox_ApplicationSpecific, &QListWidget::itemDoubleClicked, this, [this] { ListBoxDoubleClick(); });
}

void TWizardStepDataSourceTypeFrame::Initialize() {
  TWizardStepFrame::Initialize();
  FillTypes();
}

void TWizardStepDataSourceTypeFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Choose how you want to link to this application's recognition")));
  Label_ApplicationSpecific->setText(DoTranslate(QStringLiteral("Choose an application-specific method")));
  Label_ApplicationSpecific->adjustSize();
}

void TWizardStepDataSourceTypeFrame::InitializeFocus() {
  // Without any base method the panel may have no child, and the focus is left alone.
  if (QWidget* first = Panel_BaseMethods->findChild<QWidget*>()) first->setFocus();
}

void TWizardStepDataSourceTypeFrame::FillTypes() {
  Panel_BaseMethods->Clear();
  ListBox_ApplicationSpecific->clear();
  // The list starts hidden and is shown by the first entry added, so it stays away when there are
  // no application-specific types.
  ListBox_ApplicationSpecific->hide();
  const int count = DoGetDatasourceTypeCount();
  for (int i = 0; i < count; ++i) {
    const QString id = DoGetDatasourceTypeIdentifier(i);
    if (DoGetDatasourceTypeHiddenMethod(id)) continue;
    if (DoGetDatasourceTypeBaseMethod(id)) {
      // The tag is the index among all types, not among the buttons. If type 1 is hidden, the
      // button for type 2 still carries 2 and finds the right identifier.
      Panel_BaseMethods->AddButton(DoGetDatasourceTypeHeader(id), DoGetDatasourceTypeSubheader(id), i,
                                   [this](int aTag) {
                                     // The type must be stored before moving on, since
                                     // ReadyToProceed tests it.
                                     mSelectedDatasourceType = DoGetDatasourceTypeIdentifier(aTag);
                                     DoCommandNext(false);
                                   });
      continue;
    }
    // The entry keeps its own type: several types may share a header.
    auto* item = new QListWidgetItem(DoGetDatasourceTypeHeader(id), ListBox_ApplicationSpecific);
    item->setData(kIdentifierRole, id);
    ListBox_ApplicationSpecific->show();
  }
  // Measured after the loop, when the buttons are in: a panel at 39 with height 120 puts the label
  // at 163 and the list at 179.
  const int labelTop = Panel_BaseMethods->y() + Panel_BaseMethods->height() + 4;
  Label_ApplicationSpecific->move(12, labelTop);
  ListBox_ApplicationSpecific->move(12, labelTop + 16);
}

void TWizardStepDataSourceTypeFrame::SelectFromList() {
  const QList<QListWidgetItem*> selected = ListBox_ApplicationSpecific->selectedItems();
  // An emptied selection clears the type, which makes the page not ready again.
  mSelectedDatasourceType = selected.isEmpty() ? QString() : selected.first()->data(kIdentifierRole).toString();
}

void TWizardStepDataSourceTypeFrame::ListBoxDoubleClick() {
  SelectFromList();
  DoStateChanged();
  if (ReadyToProceed()) DoCommandNext(false);
}
