/*
 * Shows a wizard page with one button for each way to link to the application; a click stores the
 * chosen id and moves on. Initialize rebuilds the buttons each time, and the header's width
 * decides where the help icon stands.
 */
#include "wizard/steps/WizardStepApplicationDataSourceFrame.h"

#include <QLabel>

#include "stepframe/CommandLinkPanel.h"
#include "stepframe/HelpPdfIcon.h"

TWizardStepApplicationDataSourceFrame::TWizardStepApplicationDataSourceFrame(QWidget* aOwner)
    : TWizardStepFrame(aOwner) {
  Image_HelpPdf = new THelpPdfIcon(this, QPoint(104, 21));
  Panel_Datasources = new TCommandLinkPanel(this, QStringLiteral("Panel_Datasources"), QPoint(3, 39), 734);
}

void TWizardStepApplicationDataSourceFrame::Initialize() {
  TWizardStepFrame::Initialize();
  Panel_Datasources->Clear();
  const int count = DoGetApplicationDatasourceCount();
  for (int i = 0; i < count; ++i) {
    const QString id = DoGetApplicationDatasourceId(i);
    Panel_Datasources->AddButton(id, DoGetApplicationDatasourceDescription(id), i, [this](int aTag) {
      // The id is looked up again by the button's index, and stored before the step is left so
      // that it is already set by then.
      mDatasourceId = DoGetApplicationDatasourceId(aTag);
      DoCommandNext(false);
    });
  }
  Image_HelpPdf->SetHelpPdf(DoGetApplicationDatasourceHelpPdf());
}

void TWizardStepApplicationDataSourceFrame::TranslateTexts() {
  ShowPageHeader(DoTranslate(QStringLiteral("Choose how you want to link to this application's recognition")));
  Image_HelpPdf->setToolTip(DoTranslate(QStringLiteral("Open CRM help")));
}

void TWizardStepApplicationDataSourceFrame::ShowPageHeader(const QString& aText) {
  TWizardStepFrame::ShowPageHeader(aText);
  // The icon follows the header's text, so it is moved only after the base class has set it; its
  // height on the page stays.
  Image_HelpPdf->move(Label_Header->x() + HeaderWidth() + kHelpIconGap, Image_HelpPdf->y());
}
