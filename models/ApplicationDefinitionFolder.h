#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "models/Vantiro2014ConfigurationApplicationRecord.h"

// The folder of application presets beside the program: per application N the
// definition N.xml, an optional icon N.png and help document N.pdf, and an
// optional "deprecated.bak" naming retired definitions. Names are matched
// without regard to case.
class TApplicationDefinitionFolder {
 public:
  // Shown by the wizard (translated) when a chosen definition cannot be read.
  static constexpr const char* cUnreadableApplicationText = "Unable to read the application xml file";
  static constexpr int cIconSize = 64;

  struct TApplicationEntry {
    QString DisplayName;
    int ImageIndex = -1;
    friend bool operator==(const TApplicationEntry&, const TApplicationEntry&) = default;
  };
  // The application step's image list and its applications with their images.
  struct TApplicationList {
    QList<QImage> Images;
    QList<TApplicationEntry> Applications;
  };

  enum TReadResultEnum {
    eReadResultMissing,     // no such definition: nothing changes
    eReadResultRead,
    eReadResultUnreadable,  // the wizard goes on as for a custom application
  };
  struct TApplicationXml {
    TReadResultEnum Result = eReadResultMissing;
    // The definition's path; empty unless it was read.
    QString ApplicationFile;
    TVantiro2014ConfigurationApplicationRecord Record;
  };

  // "applications" beside the program.
  static QString ProgramApplicationsFolder();

  explicit TApplicationDefinitionFolder(const QString& aFolder = ProgramApplicationsFolder());

  // Every definition not retired by "deprecated.bak", in the order the file
  // system gives them, with its icon (white when it has none).
  TApplicationList LoadApplications() const;

  // The definition of the application called aApplication, translated texts
  // in aLanguageId.
  TApplicationXml LoadApplicationXml(const QString& aApplication, int aLanguageId) const;

  // The name of the help document of a definition (its file name with every
  // ".xml" made ".pdf"); empty when the folder has no such file.
  QString HelpPdf(const QString& aApplicationFile) const;

 private:
  QStringList RetiredNames() const;
  QImage Icon(const QString& aDisplayName) const;

  QString mFolder;
};
