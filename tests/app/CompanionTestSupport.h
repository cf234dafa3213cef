#pragma once

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/updates/CompanionLauncher.h"
#include "app/updates/OutlookExporterControl.h"
#include "platform/SingleInstance.h"
#include "tests/IsolatedUserEnvironment.h"
#include "tests/platform/StandInRecords.h"

// Answers every box of the updates while it lives, and keeps what each said
// as "<icon>: <text>".
class TUpdateBoxAnswerer {
 public:
  explicit TUpdateBoxAnswerer(QMessageBox::StandardButton aAnswer = QMessageBox::Ok) : mAnswer(aAnswer) {
    QObject::connect(&mTimer, &QTimer::timeout, [this] { AnswerOpenBox(); });
    mTimer.start(10);
  }
  QStringList Shown;

 private:
  static QString IconName(QMessageBox::Icon aIcon) {
    switch (aIcon) {
      case QMessageBox::Warning: return QStringLiteral("warning");
      case QMessageBox::Critical: return QStringLiteral("critical");
      case QMessageBox::Question: return QStringLiteral("question");
      case QMessageBox::Information: return QStringLiteral("information");
      default: return QStringLiteral("none");
    }
  }
  void AnswerOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->objectName() != QLatin1String("MessageBox_Updates") || !box->isVisible()) return;
    Shown.append(IconName(box->icon()) + QStringLiteral(": ") + box->text());
    // Pictures of the boxes for looking at them, when a folder is named.
    if (const QString folder = qEnvironmentVariable("RCT_SCREENSHOT_DIR"); !folder.isEmpty() && QDir().mkpath(folder))
      box->grab().save(QDir(folder).filePath(QStringLiteral("updates-box-%1.png").arg(++sPictures)));
    QAbstractButton* button = box->button(mAnswer);
    (button ? button : box->buttons().first())->click();
  }

  QMessageBox::StandardButton mAnswer;
  QTimer mTimer;
  static inline int sPictures = 0;
};

// A program folder (with a blank in its path) for the companions, a private
// runtime folder for the exporter's single-instance name, and a folder first
// on PATH for the recording pkexec and xdg-open. Starts are also counted as
// they are asked for, so a start that must not happen is seen at once.
class TCompanionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mFolder.isValid());
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    ASSERT_TRUE(QDir().mkpath(Path("runtime")));
    ASSERT_TRUE(QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Save("XDG_RUNTIME_DIR", Path("runtime").toUtf8());
    Save("PATH", Path("bin").toUtf8() + ':' + qgetenv("PATH"));
    ASSERT_TRUE(StandIn::WriteRecordingPkexec(Path("bin")));
    ASSERT_TRUE(StandIn::WriteScript(Path("bin/xdg-open"),
                                     "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + Path("xdg-open.calls").toUtf8() + "'\n"));
  }
  void TearDown() override {
    TSingleInstanceGuard(QString::fromLatin1(TOutlookExporterControl::kInstanceName))
        .SignalRunningInstance(TOutlookExporterControl::kQuitMessage);
    for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) qputenv(it->first, it->second);
  }

  QString Path(const QString& aName) const { return mFolder.filePath(aName); }
  QString ProgramFolder() const { return Path(QStringLiteral("program folder")); }
  QString Companion(const char* aName) const { return ProgramFolder() + u'/' + QString::fromLatin1(aName); }

  TCompanionLauncher::TStarter CountingStarter() {
    return [this](bool aElevated, const QString& aProgram, const QStringList& aArguments, const QString& aFolder) {
      mEvents.append((aElevated ? QStringLiteral("elevated ") : QStringLiteral("start ")) +
                     QFileInfo(aProgram).fileName());
      return TCompanionLauncher::SystemStarter()(aElevated, aProgram, aArguments, aFolder);
    };
  }

  QStringList OpenedAddresses() const {
    QFile file(Path("xdg-open.calls"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  TIsolatedUserEnvironment mUser;
  QTemporaryDir mFolder;
  QStringList mEvents;
  QStringList mLog;
  TCompanionLauncher mLauncher{ProgramFolder(), [this](const QString& aLine) { mLog.append(aLine); },
                               CountingStarter()};

 private:
  void Save(const char* aName, const QByteArray& aValue) {
    mSaved.emplace_back(aName, qgetenv(aName));
    qputenv(aName, aValue);
  }
  std::vector<std::pair<const char*, QByteArray>> mSaved;
};
