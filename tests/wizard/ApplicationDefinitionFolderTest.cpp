/*
 * Checks how a folder of preset definitions is listed, read and matched with icons and help
 * documents. The fixture writes small files into a temporary directory, then a folder object is
 * made on them and its results are compared with tables of cases. Listing gives entries that point
 * into a separate list of images by index, so the tests follow that index before they look at an
 * icon. A last test runs the same calls in order on a preset kept on disk: list, load by display
 * name, then ask for help with the file that loading returned.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "tests/wizard/ApplicationDefinitionDescription.h"
#include "models/ApplicationDefinitionFolder.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TFolder = TApplicationDefinitionFolder;

// Holds exactly one data source, so a test can tell by the count that the file was really read.
const QByteArray cDefinition = "<application><datasource><id>Only</id><type>Pipedrive2024</type></datasource></application>";

// A name ending in "/" makes a folder, and Content is then not used.
struct TFile {
  const char* Name;
  QByteArray Content;  // "png:<colour>[:<size>]" writes an image of that colour
};

// What a listing should hold for one entry. The name is UTF-8 and the colour is any name QColor
// understands.
struct TListed {
  const char* DisplayName;
  const char* Colour;  // of its icon; white for none
};

// Must return void, because the ASSERT macros leave the function with a plain return. A failure
// here ends only this call; the calling code runs on with the test already marked as failed.
void WriteFile(const QString& aPath, const QByteArray& aContent) {
  if (aContent.startsWith("png:")) {
    const QList<QByteArray> parts = aContent.split(':');
    // "png:blue:32" splits into three parts and gives a 32 by 32 image; "png:red" has two parts
    // and gets the icon size itself, so it needs no scaling.
    const int size = parts.size() > 2 ? parts[2].toInt() : TFolder::cIconSize;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(QString::fromLatin1(parts[1])));
    ASSERT_TRUE(image.save(aPath, "PNG")) << aPath.toStdString();
    return;
  }
  QFile file(aPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
  file.write(aContent);
}

// GoogleTest makes a new fixture object for each test, so the directory and the counter start
// afresh and no test sees the files of another.
class ApplicationDefinitionFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mRoot.isValid()); }

  // A fresh folder holding aFiles.
  QString MakeFolder(const std::vector<TFile>& aFiles) {
    // The counter goes up before use, giving applications1, applications2 and so on, so the cases
    // of one test do not mix their files.
    const QString folder = mRoot.filePath(QStringLiteral("applications%1").arg(++mFolders));
    // EXPECT is needed here, since ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(QDir().mkpath(folder));
    for (const TFile& file : aFiles) {
      if (QByteArray(file.Name).endsWith('/'))
        EXPECT_TRUE(QDir(folder).mkpath(QString::fromUtf8(file.Name)));
      else
        WriteFile(QDir(folder).filePath(QString::fromUtf8(file.Name)), file.Content);
    }
    return folder;
  }

  // Removes the directory with its contents when the fixture is destroyed.
  QTemporaryDir mRoot;
  int mFolders = 0;
};

// Each case gets its own folder. In the long deprecated.bak case five definitions go in and two
// come out: "SALESFORCE", "hubspot.xml" and "pipedrive.xml.xml" each hide their entry, so a
// repeated ".xml" is dropped as well, while the two names behind "#" stay listed.
TEST_F(ApplicationDefinitionFolderTest, ListingRules) {
  const struct {
    const char* Rule;
    // The UTF-16 content is built with explicit lengths, because its zero bytes would otherwise
    // end the string early.
    std::vector<TFile> Files;
    // Has to be in sorted order, as the result is sorted before the two are compared by position.
    std::vector<TListed> Listed;
    // Can be higher than the number of entries: when crm.xml and Crm.xml share one entry, both
    // images stay in the list, giving 2 images for 1 entry. Hidden definitions add no image.
    int Images;
  } cases[] = {
      {"the first letter is upper-cased, the rest kept",
       {{"salesforce.xml", cDefinition}, {"hubSpot.xml", cDefinition}, {"ümlaut crm.xml", cDefinition}},
       {{"HubSpot", "white"}, {"Salesforce", "white"}, {"Ümlaut crm", "white"}},
       3},
      {"icons are found without regard to case; a missing or broken icon is white; sizes become 64",
       {{"salesforce.xml", cDefinition}, {"salesforce.png", "png:red"}, {"Teams.xml", cDefinition},
        {"TEAMS.PNG", "png:blue:32"}, {"Zoho.xml", cDefinition}, {"Zoho.png", "not a picture"},
        {"Excel.xml", cDefinition}, {"Excel.jpg", "png:green"}},
       {{"Excel", "white"}, {"Salesforce", "red"}, {"Teams", "blue"}, {"Zoho", "white"}},
       4},
      {"deprecated.bak: trimmed lines, any case of the name, with or without .xml; # lines and blanks hide nothing",
       {{"Salesforce.xml", cDefinition}, {"HubSpot.xml", cDefinition}, {"Pipedrive.xml", cDefinition},
        {"Zoho.xml", cDefinition}, {"Teams.xml", cDefinition},
        {"deprecated.bak", "# Zoho\n\n  SALESFORCE  \r\nhubspot.xml\n\t#Teams\npipedrive.xml.xml\n"}},
       {{"Teams", "white"}, {"Zoho", "white"}},
       2},
      {"deprecated.bak is found without regard to case and may be UTF-16",
       {{"Salesforce.xml", cDefinition}, {"Zoho.xml", cDefinition},
        {"Deprecated.BAK", QByteArray("\xff\xfe", 2) + QByteArray("z\0o\0h\0o\0\n\0", 10)}},
       {{"Salesforce", "white"}},
       1},
      {"an .xml in another case stays in the name, which deprecated.bak then names with it",
       {{"Upper.XML", cDefinition}, {"Other.XML", cDefinition}, {"deprecated.bak", "other.XML\n"}},
       {{"Upper.XML", "white"}},
       1},
      {"other files and folders are not definitions",
       {{"Salesforce.xml", cDefinition}, {"notes.txt", cDefinition}, {"Folder.xml/", ""}, {"Salesforce.pdf", "%PDF"}},
       {{"Salesforce", "white"}},
       1},
      {"a second file with the same display name takes over its image",
       {{"crm.xml", cDefinition}, {"Crm.xml", cDefinition}, {"Crm.png", "png:red"}},
       {{"Crm", "red"}},
       2},
      {"an empty folder", {}, {}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Rule);
    const auto list = TFolder(MakeFolder(test.Files)).LoadApplications();
    EXPECT_EQ(list.Images.size(), test.Images);
    // A copy is sorted so that the test does not depend on the order of listing. The images keep
    // their places, so ImageIndex remains valid. QString compares by character code, which puts
    // "Ümlaut crm" after "Salesforce".
    auto applications = list.Applications;
    std::sort(applications.begin(), applications.end(),
              [](const auto& aA, const auto& aB) { return aA.DisplayName < aB.DisplayName; });
    ASSERT_EQ(applications.size(), qsizetype(test.Listed.size()));
    for (std::size_t i = 0; i < test.Listed.size(); ++i) {
      const auto& entry = applications[qsizetype(i)];
      SCOPED_TRACE(entry.DisplayName.toStdString());
      EXPECT_EQ(entry.DisplayName, QString::fromUtf8(test.Listed[i].DisplayName));
      // Stops the test before a wrong index is used on the list below.
      ASSERT_TRUE(entry.ImageIndex >= 0 && entry.ImageIndex < list.Images.size());
      const QImage& icon = list.Images[entry.ImageIndex];
      EXPECT_EQ(icon.size(), QSize(TFolder::cIconSize, TFolder::cIconSize));
      EXPECT_EQ(icon.pixelColor(0, 0), QColor(QString::fromLatin1(test.Listed[i].Colour)));
      // The far corner shows that a smaller picture was scaled up and not just placed in a corner:
      // for the 32 pixel icon this point lies outside the source.
      EXPECT_EQ(icon.pixelColor(63, 63), QColor(QString::fromLatin1(test.Listed[i].Colour)));
    }
  }
}

// One entry remains and its index is 1, the second image. Both this and the matching listing case
// need a file system that keeps crm.xml and Crm.xml apart.
TEST_F(ApplicationDefinitionFolderTest, ASecondFileWithTheSameDisplayNameTakesOverTheEntry) {
  const auto list = TFolder(MakeFolder({{"crm.xml", cDefinition}, {"Crm.xml", cDefinition}})).LoadApplications();
  ASSERT_EQ(list.Images.size(), 2);
  EXPECT_EQ(list.Applications, QList<TFolder::TApplicationEntry>({{QStringLiteral("Crm"), 1}}));
}

// The folder "none" is never created, and the result is an empty listing, not an error.
TEST_F(ApplicationDefinitionFolderTest, MissingFolderListsNothing) {
  const auto list = TFolder(mRoot.filePath(QStringLiteral("none"))).LoadApplications();
  EXPECT_TRUE(list.Applications.isEmpty());
  EXPECT_TRUE(list.Images.isEmpty());
}

// Tells three outcomes apart: read, found but refused, and not found. A definition without data
// sources still counts as read, while for the other two the file, the record's data sources and
// the display name all stay empty.
TEST_F(ApplicationDefinitionFolderTest, ReadingADefinition) {
  const QString folder = MakeFolder({{"salesforce.xml", cDefinition},
                                     {"Broken.xml", "<application><datasource><fieldtype/></datasource></application>"},
                                     {"Empty.xml", "<application/>"},
                                     {"Upper.XML", cDefinition}});
  // Lies next to the folder under test, so "../Outside" names a file that does exist. Missing is
  // then the result of the lookup rule and not of an absent file.
  WriteFile(mRoot.filePath(QStringLiteral("Outside.xml")), cDefinition);
  const struct {
    const char* Application;
    TFolder::TReadResultEnum Result;
    const char* File;  // the remembered definition file
    int Datasources;
  } cases[] = {
      {"salesforce", TFolder::eReadResultRead, "salesforce.xml", 1},
      {"Salesforce", TFolder::eReadResultRead, "salesforce.xml", 1},  // found without regard to case
      {"Empty", TFolder::eReadResultRead, "Empty.xml", 0},
      {"Upper", TFolder::eReadResultRead, "Upper.XML", 1},
      {"Broken", TFolder::eReadResultUnreadable, "", 0},
      {"Missing", TFolder::eReadResultMissing, "", 0},
      {"", TFolder::eReadResultMissing, "", 0},
      {"../Outside", TFolder::eReadResultMissing, "", 0},  // never outside the folder
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Application);
    const auto xml = TFolder(folder).LoadApplicationXml(QString::fromUtf8(test.Application), 9);
    EXPECT_EQ(xml.Result, test.Result);
    // An empty File in the table stands for no remembered file. Otherwise the path carries the
    // name as it is on disk, so asking for "Salesforce" gives "salesforce.xml".
    EXPECT_EQ(xml.ApplicationFile, *test.File ? QDir(folder).filePath(QString::fromUtf8(test.File)) : QString());
    EXPECT_EQ(xml.Record.Datasources.size(), test.Datasources);
    // The display name is the requested text unchanged: "salesforce" stays in lower case here,
    // though a listing would show "Salesforce".
    EXPECT_EQ(xml.Record.DisplayName,
              test.Result == TFolder::eReadResultRead ? QString::fromUtf8(test.Application) : QString());
  }
}

// Only the file name of the argument counts, which is why "/anywhere/" makes no difference. The
// answer is the bare name as found in the folder, "salesforce.PDF", or empty when there is no such
// document.
TEST_F(ApplicationDefinitionFolderTest, HelpDocuments) {
  const QString folder = MakeFolder({{"Salesforce.xml", cDefinition}, {"salesforce.PDF", "%PDF"},
                                     {"Zoho.xml", cDefinition}, {"My.xml.app.xml", cDefinition},
                                     {"My.pdf.app.pdf", "%PDF"}, {"Crm.XML", cDefinition}});
  const struct {
    const char* ApplicationFile;
    const char* Help;
  } cases[] = {
      {"/anywhere/Salesforce.xml", "salesforce.PDF"},
      {"Salesforce.xml", "salesforce.PDF"},
      {"/anywhere/Zoho.xml", ""},
      {"/anywhere/My.xml.app.xml", "My.pdf.app.pdf"},  // every ".xml" becomes ".pdf"
      {"/anywhere/Crm.XML", ""},                       // not the definition itself
      {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.ApplicationFile);
    EXPECT_EQ(TFolder(folder).HelpPdf(QString::fromUtf8(test.ApplicationFile)), QString::fromUtf8(test.Help));
  }
}

// A complete preset, as a file on disk with its icon, help document and retired sibling.
TEST(ApplicationDefinitionFixture, ReadsEveryElement) {
  // The macro has to be a string literal, as it is joined to "/applications" when compiled.
  const TFolder folder(QStringLiteral(RCT_TEST_FIXTURES "/applications"));
  const auto list = folder.LoadApplications();
  ASSERT_EQ(list.Applications.size(), 1);
  EXPECT_EQ(list.Applications.first().DisplayName, QStringLiteral("Acme crm"));
  EXPECT_EQ(list.Images[list.Applications.first().ImageIndex].pixelColor(0, 0), QColor(0x2a, 0x6f, 0xdb));

  // Language 19 selects the Dutch texts expected below; a text without that translation falls back
  // on its default.
  const auto xml = folder.LoadApplicationXml(QStringLiteral("Acme crm"), 19);
  ASSERT_EQ(xml.Result, TFolder::eReadResultRead);
  EXPECT_EQ(folder.HelpPdf(xml.ApplicationFile), QStringLiteral("Acme crm.pdf"));
  ASSERT_EQ(xml.Record.Datasources.size(), 2);
  // Comparing the whole list also catches a field that was filled by mistake, since it would add a
  // line.
  EXPECT_EQ(DescribeApplicationDatasource(xml.Record.Datasources[0]),
            QStringList({"Id=Acme API", "Description=Verbinden met een API-sleutel", "Type=Pipedrive2024",
                         "BaseSetting=Url:https://api.acme.example", "FieldType:Phone number=phone|mobile",
                         "FieldType:Name=name", "Enabled=Acme open contact.xml", "Disabled=Acme call note.xml",
                         "Primary=Acme open contact.xml", "Open=Acme open contact.xml", "Skip=datasourceoptions",
                         "Header:datasourcesettings=Verbinden met Acme CRM",
                         "SubHeader:datasourcesettings=Your API key is under Settings, Integrations.",
                         "Notification=$(name)|Belt #(Ddi name)", "Required=name"}));
  EXPECT_EQ(DescribeApplicationDatasource(xml.Record.Datasources[1]),
            QStringList({"Id=Acme export", "Description=Read an exported contact list", "Type=csv/text file",
                         "BaseSetting=FieldSeparator:;"}));
}

}  // namespace
