/*
 * Makes the random state of a sign-in and handles query text: percent-encoding, decoding and
 * finding a value. OAuthQueryValue returns the raw text, so a caller that needs it decoded does
 * that afterwards.
 */
#include "datasources/oauth/OAuthText.h"

#include <QByteArray>
#include <openssl/rand.h>

namespace {

const char kStateAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kStateAlphabetSize = 36;
constexpr int kStateRandomLength = 30;
// The largest multiple of the alphabet's size below 256: bytes from here on
// are drawn again, so every character is equally likely.
constexpr int kUnbiasedLimit = 256 - 256 % kStateAlphabetSize;

bool IsUnreserved(unsigned char aByte) {
  return (aByte >= 'A' && aByte <= 'Z') || (aByte >= 'a' && aByte <= 'z') || (aByte >= '0' && aByte <= '9') ||
         aByte == '-' || aByte == '.' || aByte == '_' || aByte == '~';
}

}  // namespace

QString NewOAuthState() {
  QString state = QStringLiteral("client2020");
  // 10 is the length of "client2020". Dropped bytes can leave a batch of 32 short of 30
  // characters, so the loop then draws again.
  while (state.size() < 10 + kStateRandomLength) {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, int(sizeof bytes)) != 1) qFatal("The system's random source failed");
    // With 36 characters the limit is 252, 7 times 36: byte 251 gives index 35, "Z", and 252 to
    // 255 are dropped.
    for (unsigned char byte : bytes)
      if (byte < kUnbiasedLimit && state.size() < 10 + kStateRandomLength)
        state += QChar::fromLatin1(kStateAlphabet[byte % kStateAlphabetSize]);
  }
  return state;
}

QString OAuthPercentEncode(const QString& aText) {
  static const char kHex[] = "0123456789ABCDEF";
  QString encoded;
  for (const char c : aText.toUtf8()) {
    // char may be signed; the unsigned value keeps the shift below within 0 to 15. "é" becomes
    // "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded += QChar::fromLatin1(char(byte));
    } else {
      encoded += u'%';
      encoded += QChar::fromLatin1(kHex[byte >> 4]);
      encoded += QChar::fromLatin1(kHex[byte & 0xF]);
    }
  }
  return encoded;
}

QString OAuthPercentDecode(const QString& aText) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(aText.toUtf8()));
}

QString OAuthQueryValue(const QString& aUrl, const QString& aName) {
  // The first of "?name=" and "&name=", so a later parameter cannot shadow it.
  qsizetype at = -1;
  for (const QChar separator : {u'?', u'&'}) {
    const qsizetype found = aUrl.indexOf(separator + aName + u'=');
    if (found >= 0 && (at < 0 || found < at)) at = found;
  }
  if (at < 0) return {};
  // Skips separator, name and "=": for "code" with its separator at 5 the value starts at 5 + 4 +
  // 2 = 11.
  const qsizetype start = at + aName.size() + 2;
  qsizetype end = start;
  while (end < aUrl.size() && aUrl.at(end) != u'&' && aUrl.at(end) != u'#') ++end;
  return aUrl.mid(start, end - start);
}
