/*
 * Gives each test its own window, fake controller, program folder and clock, plus helpers that
 * find and click controls. The constructor fills the controller's records, a test may then change
 * mController or mSettings, and Open builds the window from them. mForm is null until Open has
 * run, so the finding and clicking helpers need that call first.
 */
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "tests/ui/FakeConfigurationController.h"
#include "ui/config/KeyPressPanel.h"

// A configuration window wired to a fake controller holding two recognitions
// and two unlinked scripts, signed in and shown.
class ConfigurationFormFixture : public ::testing::Test {
 protected:
  ConfigurationFormFixture() {
    // List positions matter to the tests: 0 is r-alpha, 1 holds the unlinked scripts under
    // DefaultScripts, and 2 is r-beta, which starts disabled.
    mController.Records = {TFakeConfigurationController::Recognition("r-alpha", "Alpha CRM"),
                           TFakeConfigurationController::Recognition("DefaultScripts", "Default scripts"),
                           TFakeConfigurationController::Recognition("r-beta", "Beta Sheet", false)};
    mController.Records[1].Scripts = {TFakeConfigurationController::Script("Search the web"),
                                      TFakeConfigurationController::Script("Open Outlook", "Outlook", false)};
    mController.Records[0].Scripts = {TFakeConfigurationController::Script("Show contact"),
                                      TFakeConfigurationController::Script("Old popup", {}, false)};
  }

  static TConfigurationFormSettings Settings(const QString& aProgramFolder) {
    TConfigurationFormSettings settings;
    settings.Product = "Zandel";
    settings.ProductHeader = "Pelmora";
    settings.Application = "Pelmora Recognition Configuration Tool";
    settings.FontRegular = "Segoe UI";
    settings.FontBold = "Segoe UI";
    settings.ProgramFolder = aProgramFolder;
    settings.ComputerName = "PC1";
    return settings;
  }

  // Builds and shows the window; tests may change the controller or settings first.
  void Open() {
    // A second call replaces the window but keeps the controller, its recorded requests and the
    // clock.
    mForm = std::make_unique<TVantiroConfiguration2014ConfigurationForm>(mSettings);
    mController.Wire(*mForm);
    mForm->SetTickCount([this] { return mTick; });
    mForm->Initialize();
    mForm->RepaintReplicators();
    mForm->StateSignedIn();
    QApplication::setActiveWindow(mForm.get());
  }

  template <typename T = QWidget>
  T* Find(const char* aName) const {
    // A missing control is a non-fatal failure: the test goes on and the caller receives null.
    T* widget = mForm->findChild<T*>(QLatin1String(aName));
    EXPECT_NE(widget, nullptr) << aName;
    return widget;
  }

  TKeyPressPanel* MenuEntry(const QString& aId, int aIndex) const {
    // The panel has no meta-object of its own, so findChildren<TKeyPressPanel*> would hand back any widget.
    for (QWidget* widget : mForm->findChildren<QWidget*>()) {
      auto* panel = dynamic_cast<TKeyPressPanel*>(widget);
      if (panel && panel->StringTag() == aId && panel->ExtraTag() == aIndex && panel->Label() == nullptr) return panel;
    }
    return nullptr;
  }

  void ClickEntry(const QString& aId, int aIndex) {
    TKeyPressPanel* entry = MenuEntry(aId, aIndex);
    // The assertion leaves this helper, not the calling test, which carries on without the click.
    ASSERT_NE(entry, nullptr) << aId.toStdString() << " " << aIndex;
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(40, 10));
  }

  // Answers the next message box with the given button once it is open.
  static void AnswerNextMessageBox(QMessageBox::StandardButton aButton) {
    // Call this before the click that opens the box. A modal box runs its own event loop inside
    // that click, and the queued timer fires there.
    QTimer::singleShot(0, [aButton] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->button(aButton)->click();
    });
  }

  // Declared before mSettings, whose initializer reads its path; members are built in declaration
  // order.
  QTemporaryDir mProgramFolder;
  TConfigurationFormSettings mSettings = Settings(mProgramFolder.path());
  TFakeConfigurationController mController;
  std::unique_ptr<TVantiroConfiguration2014ConfigurationForm> mForm;
  // The window reads this through the lambda set in Open, so adding to it moves time on without
  // waiting.
  quint32 mTick = 1000000;
};
