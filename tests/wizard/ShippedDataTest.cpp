/*
 * Loads the presets and script definitions from the source tree and checks that names used in one
 * place exist where they are defined. Datasource types are looked up in the pool, "#("
 * placeholders among the call fields, and the fields a script or notification requires among those
 * of its preset. ReadApplications and FieldNames prepare the preset side, while TScriptManager and
 * LoadScriptDefinition give two views of the same script file that have to agree. The last test
 * compares the build's copy with the source byte by byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <set>

#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/VantiroConfiguration2014DatasourceTypeTable.h"
#include "scripts/DefinitionFolder.h"
#include "scripts/ScriptDefinition.h"
#include "scripts/ScriptManager.h"
#include "models/ApplicationDefinitionFolder.h"
#include "tests/scripts/QStringPrinting.h"

// The presets and script definitions shipped in data/, read as the program reads them.
namespace {

// The build has to define RCT_SOURCE_DIR as a string literal, because it is joined to the rest of
// the path at compile time.
const QString cApplications = QStringLiteral(RCT_SOURCE_DIR "/data/applications");
const QString cScripts = QStringLiteral(RCT_SOURCE_DIR "/data/scripts");
// Language ids handed to the loaders. A language that is not listed here is not tested, and tests
// that need just one use 9.
const int cLanguages[] = {9, 7, 19};

using TDatasource = TVantiro2014ConfigurationApplicationDatasourceRecord;

// FieldTypes holds a list of names for each field type. They are united without regard to type, so
// a name listed under two types counts once. Lookups in the result are case-sensitive.
QSet<QString> FieldNames(const TDatasource& aDatasource) {
  QSet<QString> names;
  for (const QStringList& list : aDatasource.FieldTypes) names.unite(QSet<QString>(list.begin(), list.end()));
  return names;
}

// Texts between aOpen and the next ")".
QStringList Placeholders(const QString& aText, const QString& aOpen) {
  QStringList found;
  // In "a $(Name) b $(" the first match is at 2 and its ")" at 8, so mid(4, 4) gives "Name". The
  // second has no ")" after it: end is -1, the check below fails and nothing is added.
  for (qsizetype at = aText.indexOf(aOpen); at >= 0; at = aText.indexOf(aOpen, at + 1)) {
    const qsizetype end = aText.indexOf(u')', at);
    if (end > at) found << aText.mid(at + aOpen.size(), end - at - aOpen.size());
  }
  return found;
}

const TVantiroConfiguration2014DatasourcePool& Pool() {
  // Built at the first call and then shared by the tests.
  static const TVantiroConfiguration2014DatasourcePool pool;
  return pool;
}

QSet<QString> PoolIdentifiers() {
  QSet<QString> identifiers;
  for (int position = 0; position < Pool().DatasourceTypeCount(); ++position)
    identifiers.insert(Pool().GetDatasourceTypeIdentifier(position));
  return identifiers;
}

struct TShippedApplication {
  QString DisplayName;
  TVantiro2014ConfigurationApplicationRecord Record;
};

std::vector<TShippedApplication> ReadApplications(int aLanguageId) {
  const TApplicationDefinitionFolder folder(cApplications);
  std::vector<TShippedApplication> applications;
  for (const auto& entry : folder.LoadApplications().Applications) {
    const auto xml = folder.LoadApplicationXml(entry.DisplayName, aLanguageId);
    // An ASSERT cannot be used in a function that returns a value. After a failed read the record
    // is therefore still added, and the caller's own checks run on it as well.
    EXPECT_EQ(xml.Result, TApplicationDefinitionFolder::eReadResultRead) << entry.DisplayName.toStdString();
    applications.push_back({entry.DisplayName, xml.Record});
  }
  return applications;
}

TEST(ShippedData, EveryPresetIsListedWithItsOwnIcon) {
  const TApplicationDefinitionFolder folder(cApplications);
  const auto list = folder.LoadApplications();
  // A preset file that does not make it into the list shows up as a difference in count. The lower
  // bound on the next line keeps an empty or misplaced folder from passing with 0 equal to 0.
  EXPECT_EQ(list.Applications.size(), TDefinitionFolder(cApplications).XmlFileNames().size());
  EXPECT_GE(list.Applications.size(), 6);
  for (const auto& entry : list.Applications) {
    SCOPED_TRACE(entry.DisplayName.toStdString());
    EXPECT_TRUE(QFile::exists(cApplications + u'/' + entry.DisplayName + QStringLiteral(".png")));
    const QImage& icon = list.Images[entry.ImageIndex];
    EXPECT_EQ(icon.size(), QSize(64, 64));
    // An image of the right size can still be blank, so one pixel in the upper middle has to
    // differ from white. A new icon that happens to be white at that spot fails here too.
    EXPECT_NE(icon.pixelColor(32, 12), QColor(Qt::white));
    const QString help = folder.HelpPdf(cApplications + u'/' + entry.DisplayName + QStringLiteral(".xml"));
    // Help is optional, but a preset that names a PDF must come with a file that starts with the
    // PDF signature.
    if (help.isEmpty()) continue;
    QFile pdf(cApplications + u'/' + help);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
  }
}

TEST(ShippedData, EveryPresetReadsInEveryLanguageAndIsComplete) {
  for (const int language : cLanguages) {
    for (const auto& application : ReadApplications(language)) {
      SCOPED_TRACE(application.DisplayName.toStdString() + " in language " + std::to_string(language));
      ASSERT_FALSE(application.Record.Datasources.isEmpty());
      for (const TDatasource& datasource : application.Record.Datasources) {
        SCOPED_TRACE(datasource.Id.toStdString());
        EXPECT_FALSE(datasource.Id.isEmpty());
        EXPECT_FALSE(datasource.Description.isEmpty());
        EXPECT_FALSE(datasource.StepHeaders.isEmpty());
        EXPECT_FALSE(datasource.EnabledScripts.isEmpty());
        // The primary script is optional. When there is one, it has to be among the scripts the
        // preset offers, enabled or disabled.
        if (!datasource.PrimaryScript.isEmpty()) {
          EXPECT_TRUE(datasource.EnabledScripts.contains(datasource.PrimaryScript) ||
                      datasource.DisabledScripts.contains(datasource.PrimaryScript));
        }
        // A preset of type "none" has scripts but no datasource, so the checks on type, phone
        // number and notification below do not apply to it.
        if (datasource.DatasourceType == u"none") continue;

        // A type the pool knows (it answers unknown ones as the text file) and the type step offers.
        EXPECT_TRUE(PoolIdentifiers().contains(datasource.DatasourceType)) << datasource.DatasourceType.toStdString();
        EXPECT_FALSE(Pool().GetDatasourceTypeHiddenMethod(datasource.DatasourceType));
        EXPECT_FALSE(datasource.FieldTypes[eVantiro2014CommunicationDatasourceFieldTypePhoneNumber].isEmpty());

        // The default notification only uses fields it requires, and the preset names them.
        const QSet<QString> names = FieldNames(datasource);
        ASSERT_FALSE(datasource.DefaultClientNotification.isEmpty());
        for (const QString& required : datasource.DefaultClientNotificationRequiredFields)
          EXPECT_TRUE(names.contains(required)) << required.toStdString();
        // The two prefixes draw on different lists: "$(" names a recognition field, which the
        // preset must have declared as required, and "#(" names a call field, which is the same
        // for all presets.
        for (const QString& line : datasource.DefaultClientNotification) {
          for (const QString& field : Placeholders(line, QStringLiteral("$(")))
            EXPECT_TRUE(datasource.DefaultClientNotificationRequiredFields.contains(field)) << field.toStdString();
          for (const QString& field : Placeholders(line, QStringLiteral("#(")))
            EXPECT_TRUE(CallFieldIdentifiers().contains(field)) << field.toStdString();
        }
      }
    }
  }
}

TEST(ShippedData, PresetsSpreadOverTheConnectorKinds) {
  // Pages that sign in with OAuth by logic of their own rather than through the shared OAuth page.
  const QSet<QString> cOwnSignInPages = {"Salesforce", "ExactOnline", "MicrosoftDynamicsOnline"};
  // Compared as a whole at the end, so the test fails when the last preset of a kind is removed.
  std::set<std::string> kinds;
  for (const auto& application : ReadApplications(9)) {
    for (const TDatasource& datasource : application.Record.Datasources) {
      // Can be null, which is why the branches below that use it test it first.
      const auto* type = FindVantiroConfiguration2014DatasourceDescriptor(datasource.DatasourceType);
      // The first match wins, so the order counts: the types known by name are sorted out before
      // the descriptor is asked. A type without a descriptor, or one that has an own sign-in page
      // and no OAuth entry, adds no kind.
      if (datasource.DatasourceType == u"none") kinds.insert("scripts only");
      else if (datasource.DatasourceType == u"adodb") kinds.insert("ODBC");
      else if (datasource.DatasourceType == u"excel" || datasource.DatasourceType == u"csv/text file")
        kinds.insert("local file");
      else if (type != nullptr && type->OAuth != nullptr) kinds.insert("OAuth");
      else if (type != nullptr && !cOwnSignInPages.contains(QString::fromUtf8(type->Page))) kinds.insert("plain inputs");
    }
  }
  EXPECT_EQ(kinds, std::set<std::string>({"scripts only", "ODBC", "local file", "OAuth", "plain inputs"}));
}

TEST(ShippedData, OfferedScriptsExistAndFitTheirPreset) {
  TScriptManager manager;
  manager.ReadScripts(cScripts, 9);
  for (const auto& application : ReadApplications(9)) {
    for (const TDatasource& datasource : application.Record.Datasources) {
      SCOPED_TRACE((application.DisplayName + u'/' + datasource.Id).toStdString());
      const QSet<QString> names = FieldNames(datasource);
      for (const QString& file : datasource.EnabledScripts + datasource.DisabledScripts) {
        SCOPED_TRACE(file.toStdString());
        const auto record = LoadScriptDefinition(cScripts, file, 9);
        EXPECT_NE(record.ScriptType, eVantiro2014CommunicationReplicatorScriptTypeNone);
        // The manager knows scripts by file name without the extension. The copy is needed because
        // remove() changes the string it is called on.
        const auto availability = manager.GetScriptAvailabilityRecord(QString(file).remove(QStringLiteral(".xml")));
        // An empty record would require no fields and so pass the loops below without anything
        // being checked.
        ASSERT_FALSE(availability.Caption.isEmpty());
        // Without a datasource there are no recognition fields, so only a script that can do
        // without them may be offered.
        if (datasource.DatasourceType == u"none") {
          EXPECT_TRUE(availability.UnlinkedScript);
          continue;
        }
        for (const QString& required : availability.RequiredRecognitionFields)
          EXPECT_TRUE(names.contains(required)) << required.toStdString();
        // A required type is met by any field of that type, whatever its name.
        for (const auto type : availability.RequiredRecognitionTypes) EXPECT_FALSE(datasource.FieldTypes[type].isEmpty());
      }
    }
  }
}

TEST(ShippedData, EveryScriptDefinitionReadsInEveryLanguage) {
  const QStringList files = TDefinitionFolder(cScripts).XmlFileNames();
  for (const int language : cLanguages) {
    TScriptManager manager;
    manager.ReadScripts(cScripts, language);
    EXPECT_EQ(manager.ScriptCount(), files.size()) << "language " << language;
    for (const QString& file : files) {
      SCOPED_TRACE(file.toStdString() + " in language " + std::to_string(language));
      const auto record = LoadScriptDefinition(cScripts, file, language);
      EXPECT_NE(record.ScriptType, eVantiro2014CommunicationReplicatorScriptTypeNone);
      EXPECT_FALSE(record.Name.isEmpty());
      EXPECT_FALSE(record.SubHeader.isEmpty());
      // The manager and the loader read the same file in the same language, so the caption must
      // equal the two parts joined.
      EXPECT_EQ(manager.GetScriptAvailabilityRecord(QString(file).remove(QStringLiteral(".xml"))).Caption,
                record.Name + QStringLiteral(" - ") + record.SubHeader);
      const bool csd = record.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeCSD ||
                       record.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
      // Works both ways: a CSD script must name a .csd file, and a script of another type must
      // not.
      EXPECT_EQ(csd, record.CSDFileName.endsWith(QStringLiteral(".csd")));
      for (const QString& text : {record.ApplicationCaption, record.ApplicationArguments, record.WebPage}) {
        for (const QString& field : Placeholders(text, QStringLiteral("#(")))
          EXPECT_TRUE(CallFieldIdentifiers().contains(field)) << field.toStdString();
        // The text is turned into a field type and back. If it is read as some other type, another
        // text comes back and the check fails.
        for (const QString& type : Placeholders(text, QStringLiteral("%(")))
          EXPECT_EQ(DatasourceFieldTypeToText(DatasourceFieldTypeFromText(type)), type);
      }
    }
  }
}

TEST(ShippedData, ScriptDefinitionsCoverEveryTypeAndParameterKind) {
  // Enum values are gathered as numbers over all files and compared as whole sets. Removing the
  // last definition of a kind fails the test, and so does adding one with a value that is not
  // listed below.
  std::set<int> types, valueTypes, presentations;
  bool staticWithParameters = false, keystrokes = false;
  for (const QString& file : TDefinitionFolder(cScripts).XmlFileNames()) {
    const auto record = LoadScriptDefinition(cScripts, file, 9);
    types.insert(record.ScriptType);
    // One file with such a script is enough, hence the |= over the loop.
    staticWithParameters |= record.ScriptSubType == u"StaticWithCSDParams" && !record.CSDParamDefinitions.isEmpty();
    keystrokes |= !record.KeyStrokes.isEmpty();
    for (const auto& definition : record.CSDParamDefinitions) {
      valueTypes.insert(definition.ValueType);
      presentations.insert(definition.PresentationType);
    }
  }
  EXPECT_EQ(types, std::set<int>({0, 1, 2, 3, 4}));
  EXPECT_EQ(valueTypes, std::set<int>({0, 1, 2}));
  EXPECT_EQ(presentations, std::set<int>({0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(staticWithParameters);
  EXPECT_TRUE(keystrokes);
}

// The build puts a copy of data/ beside the program.
TEST(ShippedData, BuildTreeHoldsACopyBesideTheProgram) {
  for (const char* sub : {"applications", "scripts"}) {
    const QDir source(QStringLiteral(RCT_SOURCE_DIR "/data/") + QString::fromUtf8(sub));
    const QDir copy(QStringLiteral(RCT_BIN_DIR "/") + QString::fromUtf8(sub));
    // Goes by the files in the source folder itself, without subfolders. A file that exists only
    // in the copy is not noticed.
    for (const QString& name : source.entryList(QDir::Files)) {
      SCOPED_TRACE(name.toStdString());
      QFile original(source.filePath(name)), copied(copy.filePath(name));
      ASSERT_TRUE(original.open(QIODevice::ReadOnly));
      ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
      // Comparing inside EXPECT_TRUE keeps the contents of both files, images among them, out of
      // the failure message.
      EXPECT_TRUE(original.readAll() == copied.readAll());
    }
  }
}

}  // namespace
