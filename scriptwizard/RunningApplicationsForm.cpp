#include "scriptwizard/RunningApplicationsForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "ui/config/InputNames.h"

namespace {

TRunningWindowSource& DefaultSource() {
  static TRunningWindowSource source;
  return source;
}

QIcon SmallIcon(const QImage& aImage) {
  const int size = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  if (aImage.isNull()) {
    // A clear picture keeps the titles of windows without an icon in line with the others.
    QPixmap clear(size, size);
    clear.fill(Qt::transparent);
    return QIcon(clear);
  }
  if (aImage.width() == size && aImage.height() == size) return QIcon(QPixmap::fromImage(aImage));
  return QIcon(QPixmap::fromImage(aImage.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                      .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

void SetDefaultRunningWindowSource(TRunningWindowSource aSource) { DefaultSource() = std::move(aSource); }
const TRunningWindowSource& DefaultRunningWindowSource() { return DefaultSource(); }

TRunningApplicationsForm::TRunningApplicationsForm(QWidget* aOwner) : QDialog(aOwner) {
  setObjectName(QStringLiteral("RunningApplicationsForm"));
  setWindowTitle(QStringLiteral("Choose an active application"));
  resize(507, 366);
  ListView_Applications = new QTreeWidget(this);
  ListView_Applications->setObjectName(QStringLiteral("ListView_Applications"));
  ListView_Applications->setGeometry(8, 8, 489, 305);
  ListView_Applications->setColumnCount(1);
  ListView_Applications->setRootIsDecorated(false);
  ListView_Applications->setHeaderLabels({QStringLiteral("Active applications")});
  ListView_Applications->header()->setStretchLastSection(true);
  ListView_Applications->viewport()->setCursor(Qt::PointingHandCursor);
  connect(ListView_Applications, &QTreeWidget::currentItemChanged, this, [this] { RefreshOK(); });
  connect(ListView_Applications, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  Button_OK = new QPushButton(QStringLiteral("OK"), this);
  Button_OK->setObjectName(QStringLiteral("Button_OK"));
  Button_OK->setDefault(true);
  Button_OK->setEnabled(false);
  Button_OK->setGeometry(341, 331, 75, 25);
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  Button_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
  Button_Cancel->setGeometry(422, 331, 75, 25);
  connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRunningApplicationsForm::Initialize() {
  setWindowTitle(mTranslateEvent(QStringLiteral("Choose an active application")));
  ListView_Applications->setHeaderLabels({mTranslateEvent(QStringLiteral("Active applications"))});
  Button_OK->setText(mTranslateEvent(QStringLiteral("OK")));
  Button_Cancel->setText(mTranslateEvent(QStringLiteral("Cancel")));
  ListApplications();
  NameInputsByTheirLabels(*this);
}

bool TRunningApplicationsForm::Listed(const TRunningWindow& aWindow, qint64 aOwnProcessId) {
  if (aWindow.DesktopOrDock || aWindow.Title.isEmpty()) return false;
  if (aWindow.Title == QLatin1String("Program Manager")) return false;
  return aWindow.ProcessId == 0 || aWindow.ProcessId != aOwnProcessId;
}

void TRunningApplicationsForm::ListApplications() {
  mActiveApplications.clear();
  ListView_Applications->clear();
  const TRunningWindowSource& source = mWindowSource ? mWindowSource : DefaultRunningWindowSource();
  if (!source) return;
  const qint64 own = QCoreApplication::applicationPid();
  for (const TRunningWindow& window : source()) {
    if (!Listed(window, own)) continue;
    const TApplicationRecord record{window.Title.left(kMaximalCaptionLength), SmallIcon(window.Icon),
                                    window.ExecutablePath};
    mActiveApplications.append(record);
    auto* item = new QTreeWidgetItem(ListView_Applications, {record.Caption});
    item->setIcon(0, record.Icon);
  }
  RefreshOK();
}

void TRunningApplicationsForm::RefreshOK() { Button_OK->setEnabled(ListView_Applications->currentItem() != nullptr); }

void TRunningApplicationsForm::accept() {
  QTreeWidgetItem* item = ListView_Applications->currentItem();
  if (!item) return;
  mSelectedActiveApplicationIndex = ListView_Applications->indexOfTopLevelItem(item);
  QDialog::accept();
}

void TRunningApplicationsForm::reject() {
  mSelectedActiveApplicationIndex = -1;
  QDialog::reject();
}

const TApplicationRecord* TRunningApplicationsForm::Selected() const {
  if (mSelectedActiveApplicationIndex < 0 || mSelectedActiveApplicationIndex >= mActiveApplications.size())
    return nullptr;
  return &mActiveApplications.at(mSelectedActiveApplicationIndex);
}

QString TRunningApplicationsForm::SelectedApplicationCaption() const {
  const TApplicationRecord* record = Selected();
  return record ? record->Caption : QString();
}

QString TRunningApplicationsForm::SelectedApplicationExePath() const {
  const TApplicationRecord* record = Selected();
  return record ? record->ExePath : QString();
}
