/*
 * Shows a small help button when a help document is named and opens that document on a click. Open
 * resolves the name inside the applications folder, tries the desktop's own handler and, if that
 * reports a problem, lets the user pick a program.
 */
#include "stepframe/HelpPdfIcon.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStyle>

#include "platform/Shell.h"
#include "models/ApplicationDefinitionFolder.h"

namespace {
constexpr int kIconSize = 16;

QString PickProgram(QWidget* aParent, const QString& aFile) {
  return QFileDialog::getOpenFileName(aParent, QFileInfo(aFile).fileName(), QStringLiteral("/usr/bin"));
}
}  // namespace

THelpPdfIcon::THelpPdfIcon(QWidget* aParent, const QPoint& aPosition)
    : QToolButton(aParent), mFolder(TApplicationDefinitionFolder::ProgramApplicationsFolder()),
      mProgramPicker(PickProgram) {
  setObjectName(QStringLiteral("Image_HelpPdf"));
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  setIconSize(QSize(kIconSize, kIconSize));
  setGeometry(aPosition.x(), aPosition.y(), kIconSize, kIconSize);
  setToolTip(QStringLiteral("Open CRM help"));
  hide();
  connect(this, &QToolButton::clicked, this, [this] { Open(); });
}

void THelpPdfIcon::SetHelpPdf(const QString& aHelpPdf) {
  mHelpPdf = aHelpPdf;
  // Only the name decides visibility; the file itself is looked up at each click.
  setVisible(!aHelpPdf.isEmpty());
}

QString THelpPdfIcon::DocumentPath() const {
  if (mHelpPdf.isEmpty()) return {};
  // Canonical paths have links and ".." resolved and are empty for a missing file. The added slash
  // keeps a sibling such as "apps2" from matching "apps".
  const QString folder = QFileInfo(mFolder).canonicalFilePath();
  const QString path = QFileInfo(QDir(mFolder).filePath(mHelpPdf)).canonicalFilePath();
  // A name from a preset or a type must not reach files outside the folder.
  if (folder.isEmpty() || path.isEmpty() || !path.startsWith(folder + QLatin1Char('/'))) return {};
  return QFileInfo(path).isFile() ? path : QString();
}

void THelpPdfIcon::Open() {
  const QString path = DocumentPath();
  if (path.isEmpty()) return;
  if (ShellOpen(path).isEmpty()) return;
  const QString program = mProgramPicker(window(), path);
  // Started detached, so the viewer outlives this application; a cancelled picker starts nothing.
  if (!program.isEmpty()) QProcess::startDetached(program, {path}, QFileInfo(path).absolutePath());
}
