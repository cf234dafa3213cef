#pragma once

#include <QString>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The rows of the connector pages: a caption at the left, its input in the
// input column, one row every kRowHeight pixels.
namespace ConnectorControls {
constexpr int kLabelLeft = 12;
constexpr int kInputLeft = 104;
constexpr int kInputWidth = 313;
constexpr int kFirstRowTop = 48;
constexpr int kRowHeight = 27;

constexpr int RowTop(int aRow) { return kFirstRowTop + aRow * kRowHeight; }

QLabel* NewCaption(QWidget* aPage, const QString& aName, const QString& aText, int aTop);
QLineEdit* NewEdit(QWidget* aPage, const QString& aName, int aTop, QLabel* aCaption);
QComboBox* NewDropDown(QWidget* aPage, const QString& aName, int aTop, QLabel* aCaption);
// Moves the inputs of these captions right as far as the widest caption
// needs (after a translation), keeping their rows.
void AlignInputs(std::initializer_list<QLabel*> aCaptions);
}  // namespace ConnectorControls
