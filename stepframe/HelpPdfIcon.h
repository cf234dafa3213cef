#pragma once

#include <QToolButton>
#include <functional>

// The 16 x 16 help icon of a step: opens a help document of the application
// folder with the user's program for it, or, when there is none, with a
// program the user picks. Hidden while there is no document.
class THelpPdfIcon : public QToolButton {
 public:
  // Picks a program for a file the desktop has none for; empty when cancelled.
  using TProgramPicker = std::function<QString(QWidget* aParent, const QString& aFile)>;

  THelpPdfIcon(QWidget* aParent, const QPoint& aPosition);

  void SetHelpPdf(const QString& aHelpPdf);
  const QString& HelpPdf() const { return mHelpPdf; }
  // The folder the document is read from; "applications" beside the program by default.
  void SetFolder(const QString& aFolder) { mFolder = aFolder; }
  void SetProgramPicker(TProgramPicker aPicker) { mProgramPicker = std::move(aPicker); }

  // The document's path; empty when it does not exist or its name leads out of the folder.
  QString DocumentPath() const;
  void Open();

 private:
  QString mHelpPdf;
  QString mFolder;
  TProgramPicker mProgramPicker;
};
