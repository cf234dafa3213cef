#pragma once

#include <QList>
#include <QPoint>

#include "comm/Vantiro2014CommunicationApi.h"

// Where the recorded keystrokes are drawn as small keys, row after row, and
// how the cursor between them moves. Positions are in the step's coordinates:
// position 0 before the first keystroke, position i after the i-th.
class TKeystrokeStrip {
 public:
  using TKeystroke = TVantiro2014CommunicationReplicatorScriptKeystrokeRecord;
  using TKeystrokes = TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray;

  static constexpr int kRowPitch = 24;
  static constexpr int kKeyHeight = 22;

  struct TCell {
    int X = 0;  // in the image
    int Y = 0;
    int TextWidth = 0;
  };

  // Lays out keys whose texts are aTextWidths wide in an image aImageWidth wide at aImageTopLeft.
  void Arrange(const QList<int>& aTextWidths, int aImageWidth, const QPoint& aImageTopLeft);
  const QList<TCell>& Cells() const { return mCells; }
  const QList<QPoint>& Positions() const { return mPositions; }

  // The position a click at (aX, aY) in the image points to; 0 above the first row and
  // when nothing is laid out, the last position on a row without any.
  int PointedPosition(int aX, int aY) const;

  // Editing at cursor aCursor; each gives the cursor afterwards.
  static int Insert(TKeystrokes& aKeystrokes, int aCursor, const TKeystroke& aKeystroke);
  static int Backspace(TKeystrokes& aKeystrokes, int aCursor);
  static int Delete(TKeystrokes& aKeystrokes, int aCursor);
  static int Left(int aCursor);
  static int Right(const TKeystrokes& aKeystrokes, int aCursor);

 private:
  int RowOf(const QPoint& aPosition) const;

  QPoint mImageTopLeft;
  QList<TCell> mCells;
  QList<QPoint> mPositions;
};
