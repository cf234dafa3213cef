#pragma once

#include <QString>

class QWidget;
class TTranslationCheck;

// Saves a picture of aWidget as aFolder/aName.png for a person to look at and
// checks it: texts that do not fit, controls that overlap, controls a screen
// reader cannot announce and, with aTranslation, texts of that language's
// table left untranslated. Prints one line per problem and returns their number.
int CheckScreen(const QString& aFolder, const QString& aName, QWidget& aWidget,
                TTranslationCheck* aTranslation = nullptr);

// Prints how many controls the checks so far looked at and found unannounceable.
void PrintAccessibilityTotals();
