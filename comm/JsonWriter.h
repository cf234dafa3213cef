#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

// Writes JSON text by the wire rules: pure ASCII (\u escapes with upper-case
// hex digits, "\/" for the slash), no blanks between tokens, reals in general
// format with 15 significant digits. The *Member helpers leave out values that
// equal their default. The first failure (a value out of range) is kept; the
// text is still produced, and the caller decides from Failed().
class TJsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Names the next value inside an open object.
  void Name(QStringView aName);

  void String(QStringView aText);
  void Integer(qint64 aValue);
  void Real(double aValue);
  void Boolean(bool aValue);
  void Null();
  // A number exactly as written elsewhere (its own text, already valid JSON).
  void RawNumber(QStringView aText);

  void StringMember(QStringView aName, const QString& aValue);          // left out when empty
  void IntegerMember(QStringView aName, qint64 aValue);                  // left out when 0
  void RealMember(QStringView aName, double aValue);                     // left out when 0.0
  void BooleanMember(QStringView aName, bool aValue, bool aDefault);    // left out when the default

  void Fail(const QString& aError);
  bool Failed() const { return !mError.isEmpty(); }
  QString Error() const { return mError; }

  QString Text() const { return QString::fromLatin1(mText.data(), qsizetype(mText.size())); }
  // The same text as written: ASCII only.
  const std::string& Ascii() const { return mText; }

  // Exposed for tests: the number forms of the wire.
  static std::string RealText(double aValue);

 private:
  void BeforeValue();
  void AppendEscaped(QStringView aText);

  std::string mText;
  std::vector<bool> mHasElements;  // one per open object or array
  bool mAfterName = false;
  QString mError;
};
