#include "tools/local-service-sim/TextFileTable.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

#include "tools/local-service-sim/SourceFile.h"

namespace {

// Splits text into records of fields, honouring the delimiter.
class TRecordReader {
 public:
  TRecordReader(const QString& aText, QChar aSeparator, QChar aDelimiter)
      : mText(aText), mSeparator(aSeparator), mDelimiter(aDelimiter) {}

  // The next non-empty record; false at the end.
  bool Next(QStringList& aFields) {
    while (mPosition < mText.size()) {
      aFields = Record();
      if (!(aFields.size() == 1 && aFields.first().isEmpty())) return true;
    }
    return false;
  }

 private:
  QStringList Record() {
    QStringList fields;
    QString field;
    bool quoted = false;
    while (mPosition < mText.size()) {
      const QChar c = mText[mPosition++];
      if (quoted) {
        if (c != mDelimiter)
          field += c;
        else if (mPosition < mText.size() && mText[mPosition] == mDelimiter)
          field += mText[mPosition++];
        else
          quoted = false;
      } else if (c == mDelimiter) {
        quoted = true;
      } else if (c == mSeparator) {
        fields.append(field);
        field.clear();
      } else if (c == u'\n' || c == u'\r') {
        if (c == u'\r' && mPosition < mText.size() && mText[mPosition] == u'\n') ++mPosition;
        break;
      } else {
        field += c;
      }
    }
    fields.append(field);
    return fields;
  }

  const QString& mText;
  QChar mSeparator;
  QChar mDelimiter;
  qsizetype mPosition = 0;
};

QString Decode(const QByteArray& aBytes) {
  const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(aBytes);
  QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
  const QString text = decoder(aBytes);
  // Without a byte-order mark, text that is not UTF-8 is taken as Latin-1.
  return decoder.hasError() && !marked ? QString::fromLatin1(aBytes) : text;
}

QChar SettingCharacter(const QString& aSetting, QChar aDefault) {
  const QString setting = aSetting.trimmed();
  if (setting.isEmpty()) return aSetting.isEmpty() ? aDefault : aSetting.front();
  if (setting.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 || setting == QLatin1String("\\t")) return u'\t';
  return setting.front();
}

}  // namespace

QChar TTextFileTable::GuessSeparator(const QString& aText, QChar aDelimiter) {
  static const QChar kCandidates[] = {u';', u',', u'\t', u'|'};
  const QString firstLine = aText.section(u'\n', 0, 0);
  QChar best = u',';
  qsizetype bestCount = 0;
  for (const QChar candidate : kCandidates) {
    qsizetype count = 0;
    bool quoted = false;
    for (const QChar c : firstLine) {
      if (c == aDelimiter)
        quoted = !quoted;
      else if (!quoted && c == candidate)
        ++count;
    }
    if (count > bestCount) {
      best = candidate;
      bestCount = count;
    }
  }
  return best;
}

TTextFileTable TTextFileTable::Parse(const QString& aText, QChar aSeparator, QChar aDelimiter, qint64 aMaxRows) {
  TTextFileTable table(aMaxRows);
  TRecordReader reader(aText, aSeparator, aDelimiter);
  QStringList fields;
  while (reader.Next(fields)) table.AddRow(fields);
  return table;
}

bool TTextFileTable::Read(const QString& aFileName, const QString& aSeparator, const QString& aDelimiter,
                          qint64 aMaxRows, TSourceTable& aTable, QString& aError) {
  const std::unique_ptr<QFile> file = OpenSourceFile(aFileName, "filename", aError);
  if (!file) return false;
  // A file that grows while it is read stops at the limit as well.
  const QByteArray bytes = file->read(SourceLimits::kFileBytes + 1);
  if (file->error() != QFileDevice::NoError || bytes.size() > SourceLimits::kFileBytes) {
    aError =
        QStringLiteral("Unable to read file ") + aFileName + QStringLiteral(": ") +
        (bytes.size() > SourceLimits::kFileBytes ? QStringLiteral("it grew past the size limit") : file->errorString());
    return false;
  }
  const QString text = Decode(bytes);
  const QChar delimiter = SettingCharacter(aDelimiter, u'"');
  const QChar separator = aSeparator.isEmpty() ? GuessSeparator(text, delimiter) : SettingCharacter(aSeparator, u',');
  aTable = Parse(text, separator, delimiter, aMaxRows);
  if (aTable.Columns.isEmpty()) {
    aError = QStringLiteral("The file holds no data: ") + aFileName;
    return false;
  }
  return true;
}
