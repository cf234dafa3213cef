#include "platform/SecretInput.h"

#include <QByteArray>
#include <cerrno>
#include <unistd.h>

namespace {
constexpr qsizetype kMaxBytes = 4096;
}  // namespace

std::optional<QString> ReadSecretLine(int aDescriptor) {
  if (aDescriptor < 0) return std::nullopt;
  QByteArray line;
  bool readable = true;
  // A byte at a time, so nothing after the line is taken from a shared input.
  while (line.size() < kMaxBytes) {
    char byte = 0;
    const ssize_t count = read(aDescriptor, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) readable = false;
    if (count <= 0 || byte == '\n') break;
    line.append(byte);
  }
  if (aDescriptor != STDIN_FILENO) close(aDescriptor);
  if (!readable) return std::nullopt;
  if (line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}
