#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>
#include <variant>

// The tagged value of an identifier/value pair: empty, text, integer, real or boolean.
class TVantiro2014CommunicationValue {
 public:
  enum TKind { eKindEmpty, eKindText, eKindInteger, eKindReal, eKindBoolean };

  TVantiro2014CommunicationValue() = default;
  TVantiro2014CommunicationValue(const QString& aText) : mValue(aText) {}
  TVantiro2014CommunicationValue(QString&& aText) : mValue(std::move(aText)) {}
  TVantiro2014CommunicationValue(const char* aText) : mValue(QString::fromUtf8(aText)) {}
  TVantiro2014CommunicationValue(int aInteger) : mValue(qint64(aInteger)) {}
  TVantiro2014CommunicationValue(qint64 aInteger) : mValue(aInteger) {}
  TVantiro2014CommunicationValue(double aReal) : mValue(aReal) {}
  TVantiro2014CommunicationValue(bool aBoolean) : mValue(aBoolean) {}

  TKind Kind() const { return static_cast<TKind>(mValue.index()); }
  bool IsEmpty() const { return Kind() == eKindEmpty; }

  // Typed access; a value of another kind gives the type's zero.
  QString Text() const { return Kind() == eKindText ? std::get<QString>(mValue) : QString(); }
  qint64 Integer() const { return Kind() == eKindInteger ? std::get<qint64>(mValue) : 0; }
  double Real() const { return Kind() == eKindReal ? std::get<double>(mValue) : 0.0; }
  bool Boolean() const { return Kind() == eKindBoolean && std::get<bool>(mValue); }

  // Values are equal only when they hold the same kind and the same content
  // (texts case-sensitively); a text "5" is not the integer 5.
  friend bool operator==(const TVantiro2014CommunicationValue&, const TVantiro2014CommunicationValue&) = default;

 private:
  std::variant<std::monostate, QString, qint64, double, bool> mValue;
};
