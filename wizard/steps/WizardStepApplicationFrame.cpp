/*
 * Shows the application presets from a folder as a searchable icon list, with a button beneath for
 * a custom configuration. Initialize reads the folder into mApplications and mIcons, and
 * FillApplicationList builds the list from those two, so a change in the search box filters in
 * memory without reading the folder again. A click or Enter on an item, or the custom button,
 * stores the outcome in mSelectedApplication before asking the wizard for the next step.
 */
#include "wizard/steps/WizardStepApplicationFrame.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include "models/ApplicationDefinitionFolder.h"

namespace {
constexpr int kIconSize = TApplicationDefinitionFolder::cIconSize;
}  // namespace

TWizardStepApplicationFrame::TWizardStepApplicationFrame(QWidget* aOwner, const QString& aApplicationFolder)
    : TWizardStepFrame(aOwner), mApplicationFolder(aApplicationFolder) {
  Edit_Search = new QLineEdit(this);
  Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
  Edit_Search->setGeometry(584, 25, 162, 21);
  Edit_Search->setPlaceholderText(QStringLiteral("Search"));
  connect(Edit_Search, &QLineEdit::textChanged, this, [this] { FillApplicationList(); });

  ListView_Applications = new QListWidget(this);
  ListView_Applications->setObjectName(QStringLiteral("ListView_Applications"));
  ListView_Applications->setGeometry(12, 52, 734, 337);
  ListView_Applications->setViewMode(QListView::IconMode);
  ListView_Applications->setIconSize(QSize(kIconSize, kIconSize));
  ListView_Applications->setResizeMode(QListView::Adjust);
  ListView_Applications->setMovement(QListView::Static);
  ListView_Applications->setWordWrap(true);
  // The cell grows with the icon and leaves room for a wrapped name: a 48 pixel icon would get a
  // cell of 104 by 92.
  ListView_Applications->setGridSize(QSize(kIconSize + 56, kIconSize + 44));
  ListView_Applications->setCursor(Qt::PointingHandCursor);
  // itemClicked reports the mouse alone, so Enter is caught by eventFilter.
  ListView_Applications->installEventFilter(this);
  connect(ListView_Applications, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* aItem) { ChooseItem(aItem); });

  Button_CustomApplication = new QCommandLinkButton(this);
  Button_CustomApplication->setObjectName(QStringLiteral("Button_CustomApplication"));
  Button_CustomApplication->setGeometry(12, 395, 734, 58);
  Button_CustomApplication->setText(QStringLiteral("My application is not in this list"));
  Button_CustomApplication->setDescription(QStringLiteral("Choose this option to configure a custom screenpop"));
  connect(Button_CustomApplication, &QCommandLinkButton::clicked, this, [this] { Button_CustomApplicationClick(); });

  Panel_LoadingImages = new QLabel(QStringLiteral("Loading images"), ListView_Applications);
  Panel_LoadingImages->setObjectName(QStringLiteral("Panel_LoadingImages"));
  Panel_LoadingImages->setAlignment(Qt::AlignCenter);
  Panel_LoadingImages->hide();
}

void TWizardStepApplicationFrame::Initialize() {
  TWizardStepFrame::Initialize();
  LoadApplications();
  FillApplicationList();
}

void TWizardStepApplicationFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Choose an application preset or configure a custom set")));
  Button_CustomApplication->setText(DoTranslate(QStringLiteral("Custom configuration")));
  Button_CustomApplication->setDescription(DoTranslate(QStringLiteral("Configure recognition and scripts manually")));
  Panel_LoadingImages->setText(DoTranslate(QStringLiteral("Loading images")));
  Edit_Search->setPlaceholderText(DoTranslate(QStringLiteral("Search")));
}

void TWizardStepApplicationFrame::InitializeFocus() { ListView_Applications->setFocus(); }

void TWizardStepApplicationFrame::LoadApplications() {
  Panel_LoadingImages->setGeometry(ListView_Applications->rect());
  Panel_LoadingImages->show();
  const TApplicationDefinitionFolder::TApplicationList list =
      TApplicationDefinitionFolder(mApplicationFolder).LoadApplications();
  // An application refers to its icon by position in list.Images, so both lists are replaced
  // together and the icons keep their order. The images become pixmaps here, which needs the GUI
  // thread.
  mIcons.clear();
  for (const QImage& image : list.Images) mIcons.append(QIcon(QPixmap::fromImage(image)));
  mApplications.clear();
  for (const auto& entry : list.Applications) mApplications.append({entry.DisplayName, entry.ImageIndex});
  Panel_LoadingImages->hide();
}

void TWizardStepApplicationFrame::FillApplicationList() {
  ListView_Applications->clear();
  const QString search = Edit_Search->text().trimmed().toLower();
  QListWidgetItem* first = nullptr;
  for (const auto& [name, iconIndex] : mApplications) {
    // Matches any part of the name whatever its case: " crm " finds "MyCRM 5". Blank text lets all
    // names through.
    if (!search.isEmpty() && !name.toLower().contains(search)) continue;
    auto* item = new QListWidgetItem(name, ListView_Applications);
    // An index outside the icon list, such as -1, leaves the item with its name alone.
    if (iconIndex >= 0 && iconIndex < mIcons.size()) item->setIcon(mIcons.at(iconIndex));
    if (!first) first = item;
  }
  ListView_Applications->sortItems(Qt::AscendingOrder);
  // With no match nothing becomes current, and Enter then reaches ChooseItem with a null item,
  // which it ignores.
  if (first) {
    ListView_Applications->setCurrentItem(first);
    first->setSelected(true);
  }
}

void TWizardStepApplicationFrame::ChooseItem(const QListWidgetItem* aItem) {
  if (!aItem) return;
  // Stored before the step is left, and as a copy, so refilling the list cannot change it.
  mSelectedApplication = aItem->text();
  // Override cursors stack, so this one has to be taken off again once DoCommandNext returns.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DoCommandNext(false);
  QApplication::restoreOverrideCursor();
}

bool TWizardStepApplicationFrame::eventFilter(QObject* aWatched, QEvent* aEvent) {
  if (aWatched == ListView_Applications && aEvent->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(aEvent)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ChooseItem(ListView_Applications->currentItem());
  }
  return TWizardStepFrame::eventFilter(aWatched, aEvent);
}

void TWizardStepApplicationFrame::Button_CustomApplicationClick() {
  // Drops a preset picked on an earlier visit, since a name left here would be taken for the
  // choice.
  mSelectedApplication.clear();
  DoCommandNext(false);
}
