#include "datasources/local/ConnectionString.h"

#include <QStringList>

namespace {

const QString kMask = QStringLiteral("********");

// The end of a value starting at aStart (its ";" or the text's end), and the
// value without its enclosing characters. An unclosed brace or quote runs to
// the end, so an ill-formed secret is still masked whole.
qsizetype ReadValue(const QString& aText, qsizetype aStart, QString& aValue) {
  qsizetype i = aStart;
  while (i < aText.size() && aText[i] == u' ') ++i;
  const QChar open = i < aText.size() ? aText[i] : QChar();
  if (open != u'{' && open != u'"' && open != u'\'') {
    const qsizetype end = aText.indexOf(u';', aStart);
    aValue = aText.mid(aStart, (end < 0 ? aText.size() : end) - aStart).trimmed();
    return end < 0 ? aText.size() : end;
  }
  const QChar close = open == u'{' ? QChar(u'}') : open;
  aValue.clear();
  for (++i; i < aText.size(); ++i) {
    if (aText[i] != close) {
      aValue += aText[i];
    } else if (i + 1 < aText.size() && aText[i + 1] == close) {
      aValue += close;
      ++i;
    } else {
      break;
    }
  }
  const qsizetype end = aText.indexOf(u';', qMin(i, aText.size()));
  return end < 0 ? aText.size() : end;
}

QString Joined(const QStringList& aParts) { return aParts.join(QLatin1Char(';')); }

}  // namespace

QList<TConnectionString::TAttribute> TConnectionString::Split(const QString& aConnectionString) {
  QList<TAttribute> attributes;
  qsizetype start = 0;
  while (start < aConnectionString.size()) {
    const qsizetype equals = aConnectionString.indexOf(u'=', start);
    const qsizetype semicolon = aConnectionString.indexOf(u';', start);
    TAttribute attribute;
    qsizetype end = semicolon < 0 ? aConnectionString.size() : semicolon;
    if (equals >= 0 && (semicolon < 0 || equals < semicolon)) {
      attribute.Key = aConnectionString.mid(start, equals - start).trimmed();
      end = ReadValue(aConnectionString, equals + 1, attribute.Value);
    }
    attribute.Text = aConnectionString.mid(start, end - start);
    attributes.append(attribute);
    start = end + 1;
  }
  return attributes;
}

bool TConnectionString::IsPasswordKey(const QString& aKey) {
  const QString key = aKey.simplified().toLower();
  return key == QLatin1String("pwd") || key.endsWith(QLatin1String("password"));
}

QString TConnectionString::Masked(const QString& aConnectionString) {
  QString masked;
  qsizetype position = 0;
  for (const TAttribute& attribute : Split(aConnectionString)) {
    if (IsPasswordKey(attribute.Key) && !attribute.Value.isEmpty())
      masked += attribute.Text.left(attribute.Text.indexOf(u'=') + 1) + kMask;
    else
      masked += attribute.Text;
    position += attribute.Text.size();
    if (position < aConnectionString.size()) {  // the ";" that ended it
      masked += QLatin1Char(';');
      ++position;
    }
  }
  return masked;
}

QString TConnectionString::WithoutPassword(const QString& aConnectionString, QString& aKey, QString& aPassword) {
  aKey.clear();
  aPassword.clear();
  QStringList parts;
  for (const TAttribute& attribute : Split(aConnectionString)) {
    if (!IsPasswordKey(attribute.Key)) {
      parts.append(attribute.Text);
    } else if (aKey.isEmpty()) {
      aKey = attribute.Key;
      aPassword = attribute.Value;
    }
  }
  return Joined(parts);
}

QString TConnectionString::WithPassword(const QString& aConnectionString, const QString& aKey,
                                        const QString& aPassword) {
  if (aPassword.isEmpty()) return aConnectionString;
  QString text = aConnectionString;
  if (!text.isEmpty() && !text.endsWith(u';')) text += QLatin1Char(';');
  QString braced = aPassword;
  braced.replace(QLatin1String("}"), QLatin1String("}}"));
  return text + (aKey.isEmpty() ? QStringLiteral("PWD") : aKey) + QStringLiteral("={") + braced + QLatin1Char('}');
}
