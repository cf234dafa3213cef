/*
 * Builds a wizard form that runs without its controller: small preset files go into a temporary
 * folder, and callbacks answer the form from plain fields and a table of types. A test steers it
 * through Types, Answer, PagesTestFirst or SaveFailure, which are read when a callback runs, so a
 * change after construction still counts. What the form reports collects in lists such as
 * Questions, Started and Finished. The callbacks hold this object's address, so it must stay where
 * it was built.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringList>
#include <map>
#include <memory>

#include "tests/wizard/WizardTestSteps.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"

// A recognition wizard with a small type table, a folder of presets and the
// stand-in steps, answering like the controller does.
class TWizardHarness {
 public:
  // Base and Hidden default to false, so a row with only two values is a visible type that is no
  // generic method. Identifier is what Find matches; Header may occur twice, as in the two Zendesk
  // rows.
  struct TType {
    QString Identifier;
    QString Header;
    bool Base = false;
    bool Hidden = false;
    bool LiveSearch = false;
  };

  TWizardHarness() {
    WritePreset("Onesource", Datasource("Main", "Pipedrive2024", "<basesetting><identifier>domain</identifier>"
                                                                    "<value>acme</value></basesetting>"));
    WritePreset("Twosources", Datasource("Cloud", "Pipedrive2024") + Datasource("Local", "csv/text file"));
    WritePreset("Scriptsonly",
                Datasource("Scripts", "none",
                           "<stepheader><steptype>datasourceinformation</steptype><header><default>About it"
                           "</default></header></stepheader><stepsubheader><steptype>datasourceinformation"
                           "</steptype><subheader><default>Only scripts</default></subheader></stepsubheader>"
                           "<script><filename>OpenIt.xml</filename><initialstate>opened</initialstate></script>"));
    WritePreset("Skipnotify", Datasource("Main", "Pipedrive2024", "<skipstep>clientnotification</skipstep>"));
    WritePreset("Empty", "");
    WritePreset("Live", Datasource("Main", "live type"));
    // A datasource with neither id nor type; the application is still listed by name, as the
    // search test expects.
    WritePreset("Broken", "<datasource><fieldtype><fieldname>x</fieldname></fieldtype></datasource>");
    Form.SetApplicationFolder(mFolder.path());
    Form.SetStepFactory(&Factory);
    Form.SetAsk([this](const QString& aQuestion) {
      Questions.append(aQuestion);
      return Answer;
    });
    Form.SetTell([this](const QString& aText) { Told.append(aText); });
    AnswerTypeQuestions();
    Form.SetOnGetDatasourceTypeStepFrame([this](QWidget* aOwner, const QString& aId) -> TWizardStepDataSourceSettingsFrame* {
      if (aId == QLatin1String("nopage")) return nullptr;
      auto* page = new TTestSettingsPage(aOwner, aId);
      page->TestFirst = PagesTestFirst;
      return page;
    });
    Form.SetOnDatasourceConfigurationStarted([this](const QString& aId) { Started.append(aId); });
    Form.SetOnDatasourceRequestData([this](const QString& aType, const QString& aRequestId,
                                           const TVantiro2014CommunicationIdentifierValueRecordArray&, int aCount,
                                           bool aCloudSync) {
      // The flag prints as 1 or 0: type excel, count 10 and cloud sync on give "excel 10 1".
      Requests.append(QStringLiteral("%1 %2 %3").arg(aType).arg(aCount).arg(aCloudSync));
      LastRequestId = aRequestId;
    });
    Form.SetOnGetDatasourceSummary(
        [](const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray&) { return "of " + aType; });
    Form.SetOnWizardFinished([this](const TVantiro2014CommunicationCommandReplicatorInfoRecord& aRecord) {
      // Kept before the answer is given, so a test can also inspect a record that is answered with
      // a SaveFailure text.
      Finished.append(aRecord);
      return SaveFailure;
    });
  }

  // The row order is the index the form asks by, and the type step shows its buttons and list
  // entries in that order. The secret row is both base and hidden, so it must appear in neither.
  QList<TType> Types = {
      {"excel", "Excel file", true},
      {"adodb", "ODBC connection", true},
      {"csv/text file", "Text file", true},
      {"Pipedrive2024", "Pipedrive"},
      {"Zendesk", "Zendesk", false, true},
      {"ZendeskOauth", "Zendesk"},
      {"live type", "Live search", false, false, true},
      {"secret", "Hidden base", true, true},
      {"nopage", "No page"},
  };

  TWizardStepFrame* Shown() const { return Form.VisibleStep(); }
  template <typename T>
  T* ShownAs() const {
    // Null when no step is shown as well as when a different one is, so check it before use.
    return dynamic_cast<T*>(Shown());
  }
  TVantiro2014ConfigurationStepEnum ShownType() const {
    return Shown() ? Shown()->StepType() : eVantiro2014ConfigurationStepUndefined;
  }

  TVantiroConfiguration2014WizardForm Form;
  TTestStepFactory Factory;
  bool Answer = false;
  bool PagesTestFirst = false;
  QString SaveFailure;
  QStringList Questions;
  QStringList Told;
  QStringList Started;
  QStringList Requests;
  QString LastRequestId;
  QList<TVantiro2014CommunicationCommandReplicatorInfoRecord> Finished;
  QString FolderPath() const { return mFolder.path(); }

  // aDatasources goes in as raw XML, unescaped. An existing preset of that name is replaced, and
  // the file is closed as the function returns.
  void WritePreset(const QString& aName, const QString& aDatasources) {
    QFile file(QDir(mFolder.path()).filePath(aName + ".xml"));
    file.open(QIODevice::WriteOnly);
    file.write(("<application>" + aDatasources + "</application>").toUtf8());
  }

 private:
  static QString Datasource(const QString& aId, const QString& aType, const QString& aMore = {}) {
    return "<datasource><id>" + aId + "</id><description><default>Reach it by " + aId +
           "</default></description><type>" + aType + "</type>" + aMore + "</datasource>";
  }

  // Matches exactly, case included. The pointer leads into Types, so it is valid only until that
  // list changes.
  const TType* Find(const QString& aId) const {
    for (const TType& type : Types)
      if (type.Identifier == aId) return &type;
    return nullptr;
  }

  void AnswerTypeQuestions() {
    TWizardStepEvents& events = Form.PassedOnEvents();
    events.mGetDatasourceTypeCountEvent.Set([this] { return int(Types.size()); });
    // An index outside the table gets an empty identifier, since at() must not be called with one.
    events.mGetDatasourceTypeIdentifierEvent.Set([this](int aIndex) {
      return aIndex >= 0 && aIndex < Types.size() ? Types.at(aIndex).Identifier : QString();
    });
    // Like the pool: a generic method's header is translated, a product's name is not.
    events.mGetDatasourceTypeHeaderEvent.Set([this](const QString& aId) {
      const TType* type = Find(aId);
      if (!type) return QString();
      // The translation is looked up at call time, so one that a test sets after construction is
      // used too.
      return type->Base ? Form.PassedOnEvents().mTranslateEvent(type->Header) : type->Header;
    });
    events.mGetDatasourceTypeBaseMethodEvent.Set([this](const QString& aId) {
      const TType* type = Find(aId);
      return type && type->Base;
    });
    events.mGetDatasourceTypeHiddenMethodEvent.Set([this](const QString& aId) {
      const TType* type = Find(aId);
      return type && type->Hidden;
    });
    Form.SetOnGetDatasourceTypeLiveSearchMethod([this](const QString& aId) {
      const TType* type = Find(aId);
      return type && type->LiveSearch;
    });
  }

  QTemporaryDir mFolder;
};
