#pragma once

#include <QColor>

class QFont;
class QLineEdit;
class QWidget;

// Small helpers the script steps share.

// The link colour of the system's links ("hot light").
inline const QColor kScriptLinkColor(0x00, 0x66, 0xCC);

// Paints an edit's and a label's text black when enabled, silver when not.
void ShowEnabledInSilver(QWidget* aWidget, bool aEnabled);

// Lets the user pick a program or document; empty when cancelled. All files are offered.
QString ChooseFile(QWidget* aParent, const QString& aCurrent);
