#pragma once

class QWidget;

// Gives every input of aRoot that a screen reader could not name (no
// accessible name, no label pointing at it) the text of the label a sighted
// user reads it by: the nearest one on its left on the same line, else the
// nearest one above it, else its placeholder or tool tip, else, for the one
// input of a window, the window's title. The steps and dialogs
// are laid out by position, so the pairing is read from the geometry; run it
// again after a language change or a new layout, it renews what it gave.
void NameInputsByTheirLabels(QWidget& aRoot);
