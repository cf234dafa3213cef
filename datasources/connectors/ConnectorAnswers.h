#pragma once

#include <QList>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <string_view>

// The string members aNames (empty when missing) of each element of the
// answer's "Result" array, in order. A malformed element ends the list; an
// answer without a "Result" array gives nothing at all.
std::optional<QList<QStringList>> ReadResultList(const QString& aAnswer,
                                                 std::initializer_list<std::u16string_view> aNames);
