#pragma once

#include <QString>
#include <functional>

class QWidget;

// The open-file dialogue of a page, with its filter written as
// "Description|*.a;*.b|Description|*.*". The dialogue itself sits behind a
// replaceable prompt so tests choose files without one.
class TOpenFileDialog {
 public:
  // Given the parent window and the filter in Qt's form; answers the chosen
  // file, or an empty text when the user cancelled.
  using TPrompt = std::function<QString(QWidget* aParent, const QString& aNameFilters)>;

  explicit TOpenFileDialog(const QString& aFilter) : mFilter(aFilter) {}

  const QString& Filter() const { return mFilter; }
  // "Description (*.a *.b);;Description (*)".
  QString NameFilters() const;
  // The chosen file, empty when cancelled.
  QString Execute(QWidget* aParent) const;

  // Puts another prompt in place for every page; an empty one brings the dialog back.
  static void SetPrompt(const TPrompt& aPrompt);

 private:
  QString mFilter;
};
