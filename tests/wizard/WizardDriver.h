/*
 * Turns short action texts into clicks on the wizard's controls, so that a test can write a run as
 * a list of strings. Act asks the harness for the shown step as the type the action belongs to and
 * clicks there. If another step is shown, or the control cannot be found or used, it clicks
 * nothing and returns false. A result of true says only that the click was made, not that the
 * wizard moved.
 */
#pragma once

#include <QCommandLinkButton>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/wizard/WizardHarness.h"
#include "stepframe/CommandLinkPanel.h"
#include "wizard/steps/WizardStepApplicationDataSourceFrame.h"
#include "wizard/steps/WizardStepApplicationFrame.h"
#include "wizard/steps/WizardStepDataSourceTypeFrame.h"

// Drives a harnessed wizard the way a user does, by its controls.
// Actions: "custom", "app:<name>", "ds:<id>", "type:<button caption>",
// "list:<entry>", "next", "back".
inline bool ClickCommandLink(QWidget* aPanel, const QString& aCaption) {
  for (QCommandLinkButton* button : aPanel->findChildren<QCommandLinkButton*>())
    if (button->text() == aCaption) {
      button->click();
      return true;
    }
  return false;
}

inline bool ClickListItem(QListWidget* aList, const QString& aText) {
  const QList<QListWidgetItem*> items = aList->findItems(aText, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  // The rectangle of an item outside the visible part lies outside the viewport, and a click on
  // its centre would miss.
  aList->scrollToItem(items.first());
  QTest::mouseClick(aList->viewport(), Qt::LeftButton, {}, aList->visualItemRect(items.first()).center());
  return true;
}

inline bool Act(TWizardHarness& aWizard, const QString& aAction) {
  // Everything after the first colon, later colons included; empty for an action without one.
  const QString argument = aAction.section(':', 1);
  if (aAction == "custom") {
    auto* step = aWizard.ShownAs<TWizardStepApplicationFrame>();
    if (!step) return false;
    step->Button_CustomApplication->click();
    return true;
  }
  if (aAction.startsWith("app:")) {
    auto* step = aWizard.ShownAs<TWizardStepApplicationFrame>();
    return step && ClickListItem(step->ListView_Applications, argument);
  }
  if (aAction.startsWith("ds:")) {
    auto* step = aWizard.ShownAs<TWizardStepApplicationDataSourceFrame>();
    return step && ClickCommandLink(step->Panel_Datasources, argument);
  }
  if (aAction.startsWith("type:")) {
    auto* step = aWizard.ShownAs<TWizardStepDataSourceTypeFrame>();
    return step && ClickCommandLink(step->Panel_BaseMethods, argument);
  }
  if (aAction.startsWith("list:")) {
    auto* step = aWizard.ShownAs<TWizardStepDataSourceTypeFrame>();
    if (!step || !ClickListItem(step->ListBox_ApplicationSpecific, argument)) return false;
    // A chosen entry waits for Next, whereas a command link moves on at once.
    aWizard.Form.Button_Next->click();
    return true;
  }
  if (aAction == "next") {
    // Clicking a disabled button does nothing, which would otherwise pass for success.
    if (!aWizard.Form.Button_Next->isVisibleTo(&aWizard.Form) || !aWizard.Form.Button_Next->isEnabled()) return false;
    aWizard.Form.Button_Next->click();
    return true;
  }
  if (aAction == "back") {
    if (!aWizard.Form.Button_Back->isVisibleTo(&aWizard.Form)) return false;
    aWizard.Form.Button_Back->click();
    return true;
  }
  return false;
}
