#pragma once

#include <QString>
#include <optional>

// Reading a secret the starter of the program hands over through an open file
// descriptor (a pipe, or standard input as 0) instead of an argument, which
// every local user could read.

// One line, without its line end, of at most 4096 bytes of UTF-8; the
// descriptor is closed afterwards unless it is standard input. Nothing when
// it is not open or cannot be read.
std::optional<QString> ReadSecretLine(int aDescriptor);
