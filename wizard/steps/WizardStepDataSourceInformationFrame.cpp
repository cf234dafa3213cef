/*
 * Builds a page made of a header, a help icon placed after it and one wrapped text that fills the
 * rest, and lays the text out again whenever it or the page changes.
 */
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"

#include <QLabel>

#include "stepframe/HelpPdfIcon.h"

TWizardStepDataSourceInformationFrame::TWizardStepDataSourceInformationFrame(QWidget* aOwner)
    : TWizardStepFrame(aOwner) {
  Label_Subheader = new QLabel(this);
  Label_Subheader->setObjectName(QStringLiteral("Label_Subheader"));
  Label_Subheader->setTextFormat(Qt::PlainText);
  Label_Subheader->setWordWrap(true);
  Label_Subheader->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label_Subheader->setPalette(Label_Header->palette());
  Image_HelpPdf = new THelpPdfIcon(this, QPoint(104, 21));
}

void TWizardStepDataSourceInformationFrame::Initialize() {
  TWizardStepFrame::Initialize();
  Image_HelpPdf->SetHelpPdf(DoGetApplicationDatasourceHelpPdf());
  ArrangeControls();
}

void TWizardStepDataSourceInformationFrame::ShowPageHeader(const QString& aText) {
  TWizardStepFrame::ShowPageHeader(aText);
  // The base class goes first because the icon's x depends on the width of the header; y stays as
  // it was.
  Image_HelpPdf->move(Label_Header->x() + HeaderWidth() + kHelpIconGap, Image_HelpPdf->y());
}

void TWizardStepDataSourceInformationFrame::PageSubHeaderChanged(const QString& aText) {
  Label_Subheader->setText(aText);
  ArrangeControls();
}

// A page 400 wide gives the text 376, and one lower than 51 gives height 0, not a negative one.
void TWizardStepDataSourceInformationFrame::ArrangeControls() {
  // A long explanation wraps inside the page instead of running off it.
  Label_Subheader->setGeometry(12, 39, qMax(0, width() - 24), qMax(0, height() - 51));
}
