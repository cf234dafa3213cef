#include "scriptwizard/KeystrokeStrip.h"

#include <cstdlib>

namespace {
constexpr int kMargin = 7;
constexpr int kKeyGap = 19;        // text width plus this is one key and its gap
constexpr int kCursorAfterKey = 16;
}  // namespace

void TKeystrokeStrip::Arrange(const QList<int>& aTextWidths, int aImageWidth, const QPoint& aImageTopLeft) {
  mImageTopLeft = aImageTopLeft;
  mCells.clear();
  mPositions = {aImageTopLeft + QPoint(4, 8)};
  int x = kMargin;
  int y = kMargin;
  for (const int width : aTextWidths) {
    if (aImageWidth < width + x + kKeyGap) {
      y += kRowPitch;
      x = kMargin;
    }
    mCells.append({x, y, width});
    mPositions.append(aImageTopLeft + QPoint(x + width + kCursorAfterKey, y + 1));
    x += width + kKeyGap;
  }
}

int TKeystrokeStrip::RowOf(const QPoint& aPosition) const {
  return (aPosition.y() - mImageTopLeft.y() - 8) / kRowPitch;
}

int TKeystrokeStrip::PointedPosition(int aX, int aY) const {
  if (aY <= 6 || mPositions.isEmpty()) return 0;
  // The drawing's own pitch: a click low on a row stays on that row.
  const int row = (aY - kMargin) / kRowPitch;
  const int target = mImageTopLeft.x() + aX;
  int best = -1;
  for (int i = 0; i < mPositions.size(); ++i) {
    if (RowOf(mPositions.at(i)) != row) continue;
    if (best < 0 || std::abs(mPositions.at(i).x() - target) < std::abs(mPositions.at(best).x() - target)) best = i;
  }
  return best < 0 ? int(mPositions.size()) - 1 : best;
}

int TKeystrokeStrip::Insert(TKeystrokes& aKeystrokes, int aCursor, const TKeystroke& aKeystroke) {
  const int at = qBound(0, aCursor, int(aKeystrokes.size()));
  aKeystrokes.insert(at, aKeystroke);
  return at + 1;
}

int TKeystrokeStrip::Backspace(TKeystrokes& aKeystrokes, int aCursor) {
  if (aCursor < 1 || aCursor > aKeystrokes.size()) return aCursor;
  aKeystrokes.removeAt(aCursor - 1);
  return aCursor - 1;
}

int TKeystrokeStrip::Delete(TKeystrokes& aKeystrokes, int aCursor) {
  if (aCursor >= 0 && aCursor < aKeystrokes.size()) aKeystrokes.removeAt(aCursor);
  return aCursor;
}

int TKeystrokeStrip::Left(int aCursor) { return aCursor >= 1 ? aCursor - 1 : aCursor; }

int TKeystrokeStrip::Right(const TKeystrokes& aKeystrokes, int aCursor) {
  return aCursor < aKeystrokes.size() ? aCursor + 1 : aCursor;
}
