#include <gtest/gtest.h>

#include "scriptwizard/KeystrokeStrip.h"

namespace {

using TKeystrokes = TKeystrokeStrip::TKeystrokes;

TKeystrokes Keys(const QList<quint32>& aCodes) {
  TKeystrokes keys;
  for (const quint32 code : aCodes) keys.append({0, code, {}});
  return keys;
}

QList<quint32> Codes(const TKeystrokes& aKeys) {
  QList<quint32> codes;
  for (const auto& key : aKeys) codes.append(key.VirtualKey);
  return codes;
}

// ---- editing at the cursor -------------------------------------------------------------

enum class TEdit { eInsert, eBackspace, eDelete, eLeft, eRight };

struct TEditCase {
  const char* Name;
  TEdit Edit;
  int Cursor;
  QList<quint32> After;
  int CursorAfter;
};

class KeystrokeEditTest : public ::testing::TestWithParam<TEditCase> {};

TEST_P(KeystrokeEditTest, ChangesTheKeysAndMovesTheCursor) {
  const TEditCase& c = GetParam();
  TKeystrokes keys = Keys({65, 66, 67});
  int cursor = c.Cursor;
  switch (c.Edit) {
    case TEdit::eInsert:
      cursor = TKeystrokeStrip::Insert(keys, cursor, {0, 90, {}});
      break;
    case TEdit::eBackspace:
      cursor = TKeystrokeStrip::Backspace(keys, cursor);
      break;
    case TEdit::eDelete:
      cursor = TKeystrokeStrip::Delete(keys, cursor);
      break;
    case TEdit::eLeft:
      cursor = TKeystrokeStrip::Left(cursor);
      break;
    case TEdit::eRight:
      cursor = TKeystrokeStrip::Right(keys, cursor);
      break;
  }
  EXPECT_EQ(Codes(keys), c.After);
  EXPECT_EQ(cursor, c.CursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    BothEnds, KeystrokeEditTest,
    ::testing::Values(TEditCase{"InsertAtStart", TEdit::eInsert, 0, {90, 65, 66, 67}, 1},
                      TEditCase{"InsertInside", TEdit::eInsert, 2, {65, 66, 90, 67}, 3},
                      TEditCase{"InsertAtEnd", TEdit::eInsert, 3, {65, 66, 67, 90}, 4},
                      TEditCase{"BackspaceAtStartDoesNothing", TEdit::eBackspace, 0, {65, 66, 67}, 0},
                      TEditCase{"BackspaceInside", TEdit::eBackspace, 2, {65, 67}, 1},
                      TEditCase{"BackspaceAtEnd", TEdit::eBackspace, 3, {65, 66}, 2},
                      TEditCase{"DeleteAtStart", TEdit::eDelete, 0, {66, 67}, 0},
                      TEditCase{"DeleteAtEndDoesNothing", TEdit::eDelete, 3, {65, 66, 67}, 3},
                      TEditCase{"LeftAtStartStays", TEdit::eLeft, 0, {65, 66, 67}, 0},
                      TEditCase{"Left", TEdit::eLeft, 2, {65, 66, 67}, 1},
                      TEditCase{"RightAtEndStays", TEdit::eRight, 3, {65, 66, 67}, 3},
                      TEditCase{"Right", TEdit::eRight, 1, {65, 66, 67}, 2}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- drawing rows ------------------------------------------------------------------------

TEST(KeystrokeStrip, KeysThatDoNotFitContinueOnTheNextRow) {
  TKeystrokeStrip strip;
  // Each key takes its text width plus 19; an image 100 wide holds two keys of 20.
  strip.Arrange({20, 20, 20}, 100, QPoint(2, 16));
  ASSERT_EQ(strip.Cells().size(), 3);
  EXPECT_EQ(strip.Cells().at(0).X, 7);
  EXPECT_EQ(strip.Cells().at(1).X, 46);
  EXPECT_EQ(strip.Cells().at(1).Y, 7);
  EXPECT_EQ(strip.Cells().at(2).X, 7);
  EXPECT_EQ(strip.Cells().at(2).Y, 31);
  ASSERT_EQ(strip.Positions().size(), 4);
  EXPECT_EQ(strip.Positions().at(0), QPoint(6, 24));
  EXPECT_EQ(strip.Positions().at(1), QPoint(2 + 7 + 20 + 16, 16 + 8));
  EXPECT_EQ(strip.Positions().at(3), QPoint(2 + 7 + 20 + 16, 16 + 32));
}

// ---- pointing ----------------------------------------------------------------------------

struct TPointCase {
  const char* Name;
  int X;
  int Y;
  int Position;
};

class KeystrokePointingTest : public ::testing::TestWithParam<TPointCase> {};

TEST_P(KeystrokePointingTest, PutsTheCursorAtTheNearestPositionOfTheRow) {
  TKeystrokeStrip strip;
  // Row 0: positions 0 (x 4), 1 (x 43), 2 (x 82); row 1: position 3 (x 43).
  strip.Arrange({20, 20, 20}, 100, QPoint(0, 0));
  EXPECT_EQ(strip.PointedPosition(GetParam().X, GetParam().Y), GetParam().Position);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeystrokePointingTest,
    ::testing::Values(TPointCase{"AboveTheFirstRow", 90, 6, 0}, TPointCase{"NearTheStart", 10, 15, 0},
                      TPointCase{"BetweenKeys", 45, 15, 1}, TPointCase{"NearerTheFirst", 62, 15, 1},
                      TPointCase{"AfterTheLast", 99, 20, 2},
                      // Low on the first row (22 would call this the second row).
                      TPointCase{"LowOnTheFirstRow", 80, 29, 2}, TPointCase{"SecondRow", 5, 35, 3},
                      TPointCase{"EmptyRowTakesTheLast", 5, 90, 3}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(KeystrokeStrip, PointingWithoutKeysGivesTheStart) {
  TKeystrokeStrip strip;
  strip.Arrange({}, 100, QPoint(0, 0));
  EXPECT_EQ(strip.PointedPosition(50, 50), 0);
}

}  // namespace
