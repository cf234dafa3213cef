/*
 * Edits the web address that a script opens. SetScriptRecord puts the record's address, or a
 * default search address, into the link box, and ScriptRecord copies the stored record and
 * overwrites its address with the text of that box. The rest of the page is the shared link step
 * with captions and positions for this case.
 */
#include "scriptwizard/WizardStepScriptOpenWebpageFrame.h"

#include <QLabel>
#include <QLineEdit>

#include "scriptwizard/ScriptWizardRules.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kLeft = 20;
constexpr int kEditLeft = 278;
constexpr int kListHeight = 217;
}  // namespace

TWizardStepScriptOpenWebpageFrame::TWizardStepScriptOpenWebpageFrame(QWidget* aOwner,
                                                                     const TFields& aDatasourceFields)
    : TScriptLinkStepFrame(aOwner, aDatasourceFields) {}

void TWizardStepScriptOpenWebpageFrame::TranslateTexts() {
  TScriptLinkStepFrame::TranslateTexts();
  ShowPageHeader(DoTranslate(QStringLiteral("Enter the webpage you want to open")));
  Label_Link->setText(DoTranslate(QStringLiteral("Webpage")));
  Label_RecognitionFields->setText(DoTranslate(QStringLiteral("Click on a recognition field to add it to the webpage")));
  Label_CallFields->setText(DoTranslate(QStringLiteral("Click on a call field to add it to the webpage")));
  mActionResetDefaults->SetCaption(DoTranslate(QStringLiteral("Restore the default webpage")));
  ArrangeControls();
}

// Joins two separately translated texts, so the caption ends in "(may require a client update)"
// and each part needs its own translation.
QString TWizardStepScriptOpenWebpageFrame::AutoExecuteCaptionWithFields() const {
  return DoTranslate(
             QStringLiteral("Automatically execute this action when the phone number has a single match in this CRM")) +
         QStringLiteral(" (") + DoTranslate(QStringLiteral("may require a client update")) + QLatin1Char(')');
}

void TWizardStepScriptOpenWebpageFrame::SetScriptRecord(const TScript& aRecord) {
  FillCommon(aRecord);
  // A record without an address shows the default one, and ScriptRecord then returns that default
  // as the address, even if the user typed nothing.
  Edit_Link->setText(aRecord.WebPage.isEmpty() ? DefaultSearchAddress() : aRecord.WebPage);
  mBaseWebpage.clear();
  if (TScript definition; ReadDefinition(aRecord.XmlFile, definition) && !definition.WebPage.isEmpty())
    mBaseWebpage = aRecord.WebPage;
  ArrangeControls();
  ShowResetLink(!mBaseWebpage.isEmpty());
}

TWizardStepScriptOpenWebpageFrame::TScript TWizardStepScriptOpenWebpageFrame::ScriptRecord() const {
  TScript record = mScriptRecord;
  ReadCommon(record);
  record.WebPage = Edit_Link->text();
  return record;
}

void TWizardStepScriptOpenWebpageFrame::ArrangeControls() {
  const int top = ScriptNameTop();
  PlaceScriptName(top);
  Label_Link->move(kLeft, top + 33);
  Label_Link->adjustSize();
  const int editHeight = Edit_Link->sizeHint().height();
  Edit_Link->setGeometry(kEditLeft, top + 30, EditRight() - kEditLeft, editHeight);
  // There is no arguments row here, so the lists start higher than on the application page and are
  // given more height. With a 22 pixel edit they start at top + 72.
  PlaceFieldLists(top + 30 + editHeight + 20, kListHeight);
  PlaceBottomControls();
}

void TWizardStepScriptOpenWebpageFrame::ResetDefaultsClick() { Edit_Link->setText(mBaseWebpage); }
