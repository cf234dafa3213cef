/*
 * Lets the user say how the script recognises its application: by part of the program path, by
 * part of the visible title, or by both. Each search has a check box that decides whether its text
 * counts, both in ReadyToProceed and in the record that ScriptRecord returns. SetScriptRecord
 * fills the inputs and also remembers the search texts of the script definition, which
 * ResetDefaultsClick puts back. The list of running applications is another way to fill the same
 * two inputs. User changes end in DoStateChanged.
 */
#include "scriptwizard/WizardStepScriptFindApplicationFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "scriptwizard/RunningApplicationsForm.h"
#include "scriptwizard/ScriptStepControls.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kLeft = 20;
constexpr int kIndent = 37;
}  // namespace

TWizardStepScriptFindApplicationFrame::TWizardStepScriptFindApplicationFrame(QWidget* aOwner,
                                                                             const TFields& aDatasourceFields)
    : TScriptStepFrame(aOwner, aDatasourceFields),
      mExecDialog([](TRunningApplicationsForm& aForm) { return aForm.exec(); }),
      mSessionKind(CurrentDesktopSessionKind()) {
  // Shared by the plain inputs below. The two search check boxes need more than this, so they have
  // a handler of their own.
  const auto changed = [this] { DoStateChanged(); };
  CheckBox_ApplicationExePath = new QCheckBox(this);
  CheckBox_ApplicationExePath->setObjectName(QStringLiteral("CheckBox_ApplicationExePath"));
  // Both searches start ticked. This happens before the signals are connected, so building the
  // frame reports no change.
  CheckBox_ApplicationExePath->setChecked(true);
  Edit_ApplicationExePath = new QLineEdit(this);
  Edit_ApplicationExePath->setObjectName(QStringLiteral("Edit_ApplicationExePath"));
  Button_ApplicationExePathBrowse = new QPushButton(this);
  Button_ApplicationExePathBrowse->setObjectName(QStringLiteral("Button_ApplicationExePathBrowse"));
  CheckBox_StartWhenNotActive = new QCheckBox(this);
  CheckBox_StartWhenNotActive->setObjectName(QStringLiteral("CheckBox_StartWhenNotActive"));
  Label_StartWhenNotActive = new QLabel(this);
  Label_StartWhenNotActive->setObjectName(QStringLiteral("Label_StartWhenNotActive"));
  CheckBox_ApplicationCaption = new QCheckBox(this);
  CheckBox_ApplicationCaption->setObjectName(QStringLiteral("CheckBox_ApplicationCaption"));
  CheckBox_ApplicationCaption->setChecked(true);
  Edit_ApplicationCaption = new QLineEdit(this);
  Edit_ApplicationCaption->setObjectName(QStringLiteral("Edit_ApplicationCaption"));
  Button_ChooseFromAListOfActiveApplications = new QPushButton(this);
  Button_ChooseFromAListOfActiveApplications->setObjectName(
      QStringLiteral("Button_ChooseFromAListOfActiveApplications"));
  mActionResetDefaults = CreateLinkPanel(this, QString(), [this] { ResetDefaultsClick(); }, 0, QPoint(20, 444),
                                         kScriptLinkColor, Qt::white);
  mActionResetDefaults->setObjectName(QStringLiteral("Link_ResetDefaults"));
  // Stays hidden until SetScriptRecord finds a definition with something to restore.
  mActionResetDefaults->hide();
  Label_WaylandReach = new QLabel(this);
  Label_WaylandReach->setObjectName(QStringLiteral("Label_WaylandReach"));
  Label_WaylandReach->setWordWrap(true);
  Label_WaylandReach->setVisible(mSessionKind == TDesktopSessionKind::Wayland);

  // Ticking a search also changes which inputs are usable, so the states are refreshed before the
  // change is reported.
  for (QCheckBox* box : {CheckBox_ApplicationExePath, CheckBox_ApplicationCaption})
    connect(box, &QCheckBox::toggled, this, [this] {
      ShowSearchStates();
      DoStateChanged();
    });
  connect(CheckBox_StartWhenNotActive, &QCheckBox::toggled, this, changed);
  connect(Edit_ApplicationExePath, &QLineEdit::textChanged, this, changed);
  connect(Edit_ApplicationCaption, &QLineEdit::textChanged, this, changed);
  connect(Button_ApplicationExePathBrowse, &QPushButton::clicked, this, [this] {
    const QString file = ChooseFile(this, Edit_ApplicationExePath->text());
    // An empty result means no file was chosen, and the present path is kept. Otherwise
    // textChanged reports the new path.
    if (!file.isEmpty()) Edit_ApplicationExePath->setText(file);
  });
  connect(Button_ChooseFromAListOfActiveApplications, &QPushButton::clicked, this,
          [this] { Button_ChooseFromAListOfActiveApplicationsClick(); });
  ShowSearchStates();
}

void TWizardStepScriptFindApplicationFrame::TranslateTexts() {
  TScriptStepFrame::TranslateTexts();
  ShowPageHeader(DoTranslate(QStringLiteral("Choose how the script can find the application")));
  CheckBox_ApplicationExePath->setText(DoTranslate(
      QStringLiteral("Search all running applications and match on a part of the application path")));
  Button_ApplicationExePathBrowse->setText(DoTranslate(QStringLiteral("Browse")));
  Label_StartWhenNotActive->setText(
      DoTranslate(QStringLiteral("Start the application if it is not active (full path required)")));
  CheckBox_ApplicationCaption->setText(DoTranslate(
      QStringLiteral("Search all running applications and match on a part of the visible application name")));
  Button_ChooseFromAListOfActiveApplications->setText(
      DoTranslate(QStringLiteral("Choose from a list of active applications")));
  mActionResetDefaults->SetCaption(DoTranslate(QStringLiteral("Restore the default search parameters")));
  Label_WaylandReach->setText(
      DoTranslate(QStringLiteral("On this Wayland desktop only X11 and XWayland programs are listed and can be "
                                 "found; native Wayland windows cannot. Keystrokes reach a program only where the "
                                 "desktop offers its remote desktop portal.")));
  // Translated texts differ in length and the layout is computed from their sizes, so it comes
  // last.
  ArrangeControls();
}

// Needs no new layout: ArrangeControls gives the label its place even while it is hidden.
void TWizardStepScriptFindApplicationFrame::SetDesktopSessionKind(TDesktopSessionKind aKind) {
  mSessionKind = aKind;
  Label_WaylandReach->setVisible(mSessionKind == TDesktopSessionKind::Wayland);
}

// Starting the application needs its path, so the start option and the browse button follow the
// path check box. The texts of an unticked search stay in their inputs and come back into use when
// it is ticked again.
void TWizardStepScriptFindApplicationFrame::ShowSearchStates() {
  const bool path = CheckBox_ApplicationExePath->isChecked();
  // The list type is spelled out because the two pointers have different types and the compiler
  // could not deduce a common one.
  for (QWidget* widget : std::initializer_list<QWidget*>{Edit_ApplicationExePath, Label_StartWhenNotActive})
    ShowEnabledInSilver(widget, path);
  Button_ApplicationExePathBrowse->setEnabled(path);
  CheckBox_StartWhenNotActive->setEnabled(path);
  ShowEnabledInSilver(Edit_ApplicationCaption, CheckBox_ApplicationCaption->isChecked());
}

// Needs a script name and at least one ticked search with more than spaces in it. With both
// ticked, an empty title and the path "calc" are enough; a title of spaces alone, with the path
// unticked, is not.
bool TWizardStepScriptFindApplicationFrame::ReadyToProceed() const {
  if (Edit_ScriptName->text().isEmpty()) return false;
  return (CheckBox_ApplicationCaption->isChecked() && !Edit_ApplicationCaption->text().trimmed().isEmpty()) ||
         (CheckBox_ApplicationExePath->isChecked() && !Edit_ApplicationExePath->text().trimmed().isEmpty());
}

// A search is ticked exactly when the record has a text for it, so a record with neither text
// leaves both boxes clear.
void TWizardStepScriptFindApplicationFrame::SetScriptRecord(const TScript& aRecord) {
  FillCommon(aRecord);
  Edit_ApplicationExePath->setText(aRecord.ApplicationExePath);
  CheckBox_StartWhenNotActive->setChecked(aRecord.ApplicationStartWhenNotActive);
  CheckBox_ApplicationExePath->setChecked(!aRecord.ApplicationExePath.isEmpty());
  Edit_ApplicationCaption->setText(aRecord.ApplicationCaption);
  CheckBox_ApplicationCaption->setChecked(!aRecord.ApplicationCaption.isEmpty());
  // Cleared before reading, so that a definition that can't be read doesn't leave the texts of an
  // earlier script behind. The link to restore them is then hidden too.
  mBaseSearchCaption.clear();
  mBaseSearchExe.clear();
  if (TScript definition; ReadDefinition(aRecord.XmlFile, definition)) {
    mBaseSearchCaption = definition.ApplicationCaption;
    mBaseSearchExe = definition.ApplicationExePath;
  }
  // Called directly because toggled is sent only when a box really changes its state.
  ShowSearchStates();
  ArrangeControls();
  mActionResetDefaults->setVisible(!mBaseSearchCaption.isEmpty() || !mBaseSearchExe.isEmpty());
}

// An unticked search is written as an empty text, which SetScriptRecord later turns back into an
// unticked box. The start option is kept only together with the path search.
TWizardStepScriptFindApplicationFrame::TScript TWizardStepScriptFindApplicationFrame::ScriptRecord() const {
  TScript record = mScriptRecord;
  ReadCommon(record);
  const bool path = CheckBox_ApplicationExePath->isChecked();
  record.ApplicationCaption = CheckBox_ApplicationCaption->isChecked() ? Edit_ApplicationCaption->text() : QString();
  record.ApplicationExePath = path ? Edit_ApplicationExePath->text() : QString();
  record.ApplicationStartWhenNotActive = path && CheckBox_StartWhenNotActive->isChecked();
  return record;
}

// Places the controls from top to bottom, each row using the real height of the one above. The
// fixed numbers are the usual positions and smallest sizes; longer translations or larger fonts
// push later rows down.
void TWizardStepScriptFindApplicationFrame::ArrangeControls() {
  const int top = ScriptNameTop();
  PlaceScriptName(top);
  const int right = EditRight();
  CheckBox_ApplicationExePath->move(kLeft, top + 40);
  CheckBox_ApplicationExePath->adjustSize();
  const int editHeight = Edit_ApplicationExePath->sizeHint().height();
  const int browse = qMax(75, Button_ApplicationExePathBrowse->sizeHint().width());
  Button_ApplicationExePathBrowse->setGeometry(right - browse, top + 63, browse, qMax(21, editHeight));
  Edit_ApplicationExePath->setGeometry(kIndent, top + 63, right - browse - 6 - kIndent, editHeight);
  // The check box has no text of its own. Its words are in the separate label beside it.
  CheckBox_StartWhenNotActive->setGeometry(kIndent, top + 63 + editHeight + 4, 16, 16);
  Label_StartWhenNotActive->move(kIndent + 18, CheckBox_StartWhenNotActive->y());
  Label_StartWhenNotActive->adjustSize();
  const int captionTop = Label_StartWhenNotActive->y() + Label_StartWhenNotActive->height() + 20;
  // The usual distance holds unless the rows above need more. With an edit height of 22 and a
  // label height of 16, captionTop is top + 125 and top + 126 is used; with an edit height of 30
  // it is top + 133, which wins.
  CheckBox_ApplicationCaption->move(kLeft, qMax(top + 126, captionTop));
  CheckBox_ApplicationCaption->adjustSize();
  const int captionEditTop = CheckBox_ApplicationCaption->y() + CheckBox_ApplicationCaption->height() + 4;
  Edit_ApplicationCaption->setGeometry(kIndent, captionEditTop, right - kIndent, editHeight);
  const QSize list = Button_ChooseFromAListOfActiveApplications->sizeHint();
  Button_ChooseFromAListOfActiveApplications->setGeometry(kLeft, captionEditTop + editHeight + 14,
                                                          qMax(297, list.width()), qMax(27, list.height()));
  mActionResetDefaults->move(kLeft, Button_ChooseFromAListOfActiveApplications->geometry().bottom() + 6);
  const int reachTop = mActionResetDefaults->geometry().bottom() + 10;
  // The text wraps, so its height depends on the width it is given.
  Label_WaylandReach->setGeometry(kLeft, reachTop, right - kLeft, Label_WaylandReach->heightForWidth(right - kLeft));
  PlaceBottomControls();
}

void TWizardStepScriptFindApplicationFrame::Button_ChooseFromAListOfActiveApplicationsClick() {
  TRunningApplicationsForm form(window());
  form.SetOnTranslate([this](const QString& aText) { return DoTranslate(aText); });
  // Passed on only when set; otherwise the form keeps its own source.
  if (mWindowSource) form.SetWindowSource(mWindowSource);
  // Comes after the translation and the window source are set, so that both are in place when the
  // form prepares itself.
  form.Initialize();
  if (mExecDialog(form) == QDialog::Accepted) {
    // Both searches are ticked because the chosen application supplies a text for each. After a
    // cancelled dialog the inputs stay as they were.
    CheckBox_ApplicationExePath->setChecked(true);
    CheckBox_ApplicationCaption->setChecked(true);
    Edit_ApplicationCaption->setText(form.SelectedApplicationCaption());
    Edit_ApplicationExePath->setText(form.SelectedApplicationExePath());
  }
  DoStateChanged();
}

// Puts back the texts only. The check boxes keep their state, so a search that is unticked stays
// out of the record. A search the definition doesn't use gets an empty text.
void TWizardStepScriptFindApplicationFrame::ResetDefaultsClick() {
  Edit_ApplicationCaption->setText(mBaseSearchCaption);
  Edit_ApplicationExePath->setText(mBaseSearchExe);
}
