#include "models/ApplicationDefinitionFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "platform/SystemSettings.h"
#include "scripts/DefinitionFolder.h"
#include "models/ApplicationDefinitionReader.h"

namespace {

const QString cXml = QStringLiteral(".xml");

QString NameOfDefinition(const QString& aFileName) { return QString(aFileName).remove(cXml); }

QString DisplayNameOf(const QString& aName) {
  QString displayName = aName;
  if (!displayName.isEmpty()) displayName[0] = displayName[0].toUpper();
  return displayName;
}

}  // namespace

QString TApplicationDefinitionFolder::ProgramApplicationsFolder() {
  return QDir(TSystemSettings::ProgramFolder()).filePath(QStringLiteral("applications"));
}

TApplicationDefinitionFolder::TApplicationDefinitionFolder(const QString& aFolder) : mFolder(aFolder) {}

QStringList TApplicationDefinitionFolder::RetiredNames() const {
  const QByteArray content = TDefinitionFolder(mFolder).ReadFile(QStringLiteral("deprecated.bak"));
  // Written by hand: UTF-8 or UTF-16 with or without a byte order mark.
  QStringDecoder decoder(QStringConverter::encodingForData(content).value_or(QStringConverter::Utf8));
  const QString text = decoder(content);
  QStringList names;
  for (QString line : text.split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    names.append(line.remove(cXml).toLower());
  }
  return names;
}

QImage TApplicationDefinitionFolder::Icon(const QString& aDisplayName) const {
  const QString path = TDefinitionFolder(mFolder).FindFile(aDisplayName + QStringLiteral(".png"));
  QImage icon;
  if (!path.isEmpty() && icon.load(path, "PNG"))
    return icon.size() == QSize(cIconSize, cIconSize)
               ? icon
               : icon.scaled(cIconSize, cIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // No icon, or one that is not a PNG image.
  icon = QImage(cIconSize, cIconSize, QImage::Format_RGB32);
  icon.fill(Qt::white);
  return icon;
}

TApplicationDefinitionFolder::TApplicationList TApplicationDefinitionFolder::LoadApplications() const {
  const QStringList retired = RetiredNames();
  TApplicationList list;
  for (const QString& fileName : TDefinitionFolder(mFolder).XmlFileNames()) {
    const QString name = NameOfDefinition(fileName);
    if (retired.contains(name.toLower())) continue;
    const QString displayName = DisplayNameOf(name);
    list.Images.append(Icon(displayName));
    const int imageIndex = int(list.Images.size()) - 1;
    auto same = std::find_if(list.Applications.begin(), list.Applications.end(),
                             [&](const TApplicationEntry& aEntry) { return aEntry.DisplayName == displayName; });
    if (same != list.Applications.end())
      same->ImageIndex = imageIndex;
    else
      list.Applications.append({displayName, imageIndex});
  }
  return list;
}

TApplicationDefinitionFolder::TApplicationXml TApplicationDefinitionFolder::LoadApplicationXml(
    const QString& aApplication, int aLanguageId) const {
  TApplicationXml result;
  const TDefinitionFolder folder(mFolder);
  const QString path = folder.FindFile(aApplication + cXml);
  if (path.isEmpty()) return result;
  result.Record.DisplayName = aApplication;
  TApplicationDefinitionReader reader(folder.ReadFile(aApplication + cXml), aLanguageId);
  if (!reader.Read(result.Record)) {
    result.Result = eReadResultUnreadable;
    result.Record = {};
    return result;
  }
  result.Result = eReadResultRead;
  result.ApplicationFile = path;
  return result;
}

QString TApplicationDefinitionFolder::HelpPdf(const QString& aApplicationFile) const {
  const QString name = QFileInfo(aApplicationFile).fileName().replace(cXml, QStringLiteral(".pdf"));
  // A definition named "*.XML" keeps its name here; it is no help document of itself.
  if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return {};
  return QFileInfo(TDefinitionFolder(mFolder).FindFile(name)).fileName();
}
