#include "datasources/pages/ServiceLogOnPicture.h"

#include <QGuiApplication>
#include <QPainter>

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
    const QRectF tab(left, chosen ? 24 : 26, width, chosen ? 18 : 16);
    aPainter.setPen(QPen(chosen ? kMark : kFrame, chosen ? 2 : 1));
    aPainter.setBrush(chosen ? Qt::white : kFace);
    aPainter.drawRect(tab);
    aPainter.setPen(Qt::black);
    aPainter.drawText(tab, Qt::AlignCenter, text);
    left += width;
  }
}

}  // namespace

QPixmap ServiceLogOnPicture() {
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap picture(kSize * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);

  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(kFace);
  painter.drawRect(QRectF(0.5, 0.5, kSize.width() - 1, kSize.height() - 1));
  painter.fillRect(QRectF(1, 1, kSize.width() - 2, 18), kTitle);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(8, 1, kSize.width() - 16, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Recognition Update Client Service Properties"));
  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(10, 42, kSize.width() - 20, 98));
  DrawTabs(painter);

  painter.setPen(Qt::black);
  painter.drawText(QPointF(20, 60), QStringLiteral("Log on as:"));
  DrawRadio(painter, QPointF(20, 68), false, QStringLiteral("Local System account"));
  DrawRadio(painter, QPointF(20, 90), true, QStringLiteral("This account:"));
  DrawEdit(painter, QRectF(120, 86, 180, 18), QStringLiteral("COMPANY\\datev-user"));
  painter.drawText(QPointF(36, 123), QStringLiteral("Password:"));
  DrawEdit(painter, QRectF(120, 110, 180, 18), QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022"));
  // The choice the steps lead to.
  painter.setPen(QPen(kMark, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(14, 82, kSize.width() - 28, 52), 4, 4);

  DrawButton(painter, QRectF(kSize.width() - 170, 148, 75, 20), QStringLiteral("OK"));
  DrawButton(painter, QRectF(kSize.width() - 88, 148, 75, 20), QStringLiteral("Cancel"));
  return picture;
}
