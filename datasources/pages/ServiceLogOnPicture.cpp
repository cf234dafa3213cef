/*
 * Paints a small drawing of a Windows service's properties window with its "Log On" page in front
 * and a red frame around the account fields. DrawServiceLogOn works from back to front with fixed
 * coordinates on a 320 by 176 area, and its helpers leave their pen and brush set, so the order of
 * the calls matters.
 */
#include "datasources/pages/ServiceLogOnPicture.h"

#include <QPainter>

#include "ui/config/ConfigurationPictures.h"

namespace {

constexpr QSize kSize(320, 176);
const QColor kFrame(0x9C, 0xA3, 0xAF);
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kTitle(0x1F, 0x3A, 0x5F);
const QColor kMark(0xDC, 0x26, 0x26);

void DrawRadio(QPainter& aPainter, const QPointF& aAt, bool aChecked, const QString& aText) {
  aPainter.setPen(QPen(Qt::black, 1));
  aPainter.setBrush(Qt::white);
  aPainter.drawEllipse(QRectF(aAt, QSizeF(10, 10)));
  if (aChecked) {
    aPainter.setBrush(Qt::black);
    // The 4 pixel dot starts 3 pixels in, which centres it in the circle of 10: 3 + 4 + 3.
    aPainter.drawEllipse(QRectF(aAt + QPointF(3, 3), QSizeF(4, 4)));
  }
  aPainter.drawText(QPointF(aAt.x() + 16, aAt.y() + 9), aText);
}

void DrawEdit(QPainter& aPainter, const QRectF& aRect, const QString& aText) {
  aPainter.setPen(QPen(kFrame, 1));
  aPainter.setBrush(Qt::white);
  aPainter.drawRect(aRect);
  aPainter.setPen(Qt::black);
  aPainter.drawText(aRect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, aText);
}

void DrawButton(QPainter& aPainter, const QRectF& aRect, const QString& aText) {
  aPainter.setPen(QPen(kFrame, 1));
  aPainter.setBrush(QColor(0xE5, 0xE7, 0xEB));
  aPainter.drawRect(aRect);
  aPainter.setPen(Qt::black);
  aPainter.drawText(aRect, Qt::AlignCenter, aText);
}

void DrawTabs(QPainter& aPainter) {
  const char* const tabs[] = {"General", "Log On", "Recovery", "Dependencies"};
  qreal left = 10;
  for (int i = 0; i < 4; ++i) {
    const QString text = QString::fromLatin1(tabs[i]);
    const qreal width = aPainter.fontMetrics().horizontalAdvance(text) + 14;
    const bool chosen = i == 1;
    // The chosen tab starts 2 pixels higher, but both kinds end at 42, where the page below
    // begins: 24 + 18 and 26 + 16.
    const QRectF tab(left, chosen ? 24 : 26, width, chosen ? 18 : 16);
    aPainter.setPen(QPen(chosen ? kMark : kFrame, chosen ? 2 : 1));
    aPainter.setBrush(chosen ? Qt::white : kFace);
    aPainter.drawRect(tab);
    aPainter.setPen(Qt::black);
    aPainter.drawText(tab, Qt::AlignCenter, text);
    left += width;
  }
}

void DrawServiceLogOn(QPainter& aPainter) {
  QFont font = aPainter.font();
  // Set before the tabs are drawn, because DrawTabs measures its texts with this font.
  font.setPixelSize(11);
  aPainter.setFont(font);

  aPainter.setPen(QPen(kFrame, 1));
  aPainter.setBrush(kFace);
  // With antialiasing, the half pixel puts the one-pixel line on pixel centres, which keeps it
  // sharp.
  aPainter.drawRect(QRectF(0.5, 0.5, kSize.width() - 1, kSize.height() - 1));
  aPainter.fillRect(QRectF(1, 1, kSize.width() - 2, 18), kTitle);
  aPainter.setPen(Qt::white);
  aPainter.drawText(QRectF(8, 1, kSize.width() - 16, 18), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("Recognition Update Client Service Properties"));
  aPainter.setPen(QPen(kFrame, 1));
  aPainter.setBrush(Qt::white);
  aPainter.drawRect(QRectF(10, 42, kSize.width() - 20, 98));
  DrawTabs(aPainter);

  aPainter.setPen(Qt::black);
  aPainter.drawText(QPointF(20, 60), QStringLiteral("Log on as:"));
  DrawRadio(aPainter, QPointF(20, 68), false, QStringLiteral("Local System account"));
  DrawRadio(aPainter, QPointF(20, 90), true, QStringLiteral("This account:"));
  DrawEdit(aPainter, QRectF(120, 86, 180, 18), QStringLiteral("COMPANY\\datev-user"));
  // Uses the black pen DrawEdit leaves behind.
  aPainter.drawText(QPointF(36, 123), QStringLiteral("Password:"));
  DrawEdit(aPainter, QRectF(120, 110, 180, 18), QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"));
  // The choice the steps lead to.
  aPainter.setPen(QPen(kMark, 2));
  // Without this the frame would be filled with the white brush left by DrawEdit and cover the
  // fields.
  aPainter.setBrush(Qt::NoBrush);
  // Reaches from 82 to 134, around both edits, which lie between 86 and 128.
  aPainter.drawRoundedRect(QRectF(14, 82, kSize.width() - 28, 52), 4, 4);

  DrawButton(aPainter, QRectF(kSize.width() - 170, 148, 75, 20), QStringLiteral("OK"));
  DrawButton(aPainter, QRectF(kSize.width() - 88, 148, 75, 20), QStringLiteral("Cancel"));
}

}  // namespace

QPixmap ServiceLogOnPicture() { return TConfigurationPictures::Drawn(kSize, &DrawServiceLogOn); }
