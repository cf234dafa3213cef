#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QFile;

// What the service reads from a data file a request names. A root service
// reads whatever path it is given, so every reader stops at these sizes.
namespace SourceLimits {
// A text file or a workbook on disk.
constexpr qint64 kFileBytes = 256LL * 1024 * 1024;
// One part of a workbook once unpacked; a zip states sizes it need not keep.
constexpr qint64 kPartBytes = 64LL * 1024 * 1024;
// Entries of a workbook's shared-string table.
constexpr qint64 kSharedStrings = 1 << 20;
// Rows of a sheet (as many as a spreadsheet program makes) and cells, the
// blank ones a row is filled up with included.
constexpr qint64 kSheetRows = 1 << 20;
constexpr qint64 kSheetCells = 1 << 24;
}  // namespace SourceLimits

// "has more than ... rows" or "... cells" for a sheet past the limits; empty within them.
QString SheetSizeExcess(qint64 aRows, qint64 aCells);

// A data file opened for reading, or a reason: only a regular file (a FIFO
// would hang the service, a device has no end) of at most kFileBytes. The
// file is checked as opened, so it cannot be swapped in between.
// aSetting names the request's setting for an empty name.
std::unique_ptr<QFile> OpenSourceFile(const QString& aFileName, const char* aSetting, QString& aError);
