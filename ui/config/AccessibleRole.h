#pragma once

#include <QAccessible>

class QWidget;

// Gives a plain widget that stands in for a control (a focus taker over a
// self-drawn list, say) the role a screen reader should announce, instead of
// the "filler" a bare widget reads as. Its name stays the accessible name.
void SetAccessibleRole(QWidget& aWidget, QAccessible::Role aRole);
