#include "ui/config/ConfigurationPictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <functional>

#include "ui/config/ConfigurationStyle.h"

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to its size.
using TDrawing = std::function<void(QPainter&)>;

const QColor kOutline(0x30, 0x30, 0x30);
const QColor kDisabledFill(0xC8, 0xC8, 0xC8);
const QColor kDisabledOutline(0x80, 0x80, 0x80);

QPen Pen(const QColor& aColor, qreal aWidth = 1.0) {
  return QPen(aColor, aWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawDatabase(QPainter& aPainter, const QColor& aFill, const QColor& aLine, const QColor& aMark) {
  aPainter.setPen(Pen(aLine));
  aPainter.setBrush(aFill);
  QPainterPath body;
  body.moveTo(2.5, 3.5);
  body.lineTo(2.5, 12.5);
  body.arcTo(2.5, 10.5, 11, 4, 180, 180);
  body.lineTo(13.5, 3.5);
  body.closeSubpath();
  aPainter.drawPath(body);
  aPainter.drawEllipse(QRectF(2.5, 1.5, 11, 4));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawArc(QRectF(2.5, 5.5, 11, 4), 180 * 16, 180 * 16);
  aPainter.drawArc(QRectF(2.5, 8.5, 11, 4), 180 * 16, 180 * 16);
  aPainter.setPen(Pen(aLine, 0.8));
  aPainter.setBrush(aMark);
  aPainter.drawEllipse(QRectF(10, 10, 5.5, 5.5));
}

void DrawAction(QPainter& aPainter, const QColor& aFill, const QColor& aLine) {
  aPainter.setPen(Pen(aLine));
  aPainter.setBrush(aFill);
  aPainter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(Qt::white);
  aPainter.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)}));
}

void DrawCircleSign(QPainter& aPainter, const QColor& aColor, bool aPlus) {
  aPainter.setPen(Pen(aColor, 1.4));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  if (aPlus) {
    aPainter.drawLine(QPointF(8, 4.8), QPointF(8, 11.2));
    aPainter.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
    return;
  }
  aPainter.drawLine(QPointF(8, 7), QPointF(8, 11.5));
  aPainter.setBrush(aColor);
  aPainter.drawEllipse(QPointF(8, 4.6), 0.6, 0.6);
}

void DrawScript(QPainter& aPainter) {
  aPainter.setPen(Pen(Qt::white, 1.3));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawRoundedRect(QRectF(2, 2.5, 12, 11), 2, 2);
  aPainter.drawLine(QPointF(5, 6), QPointF(7, 8));
  aPainter.drawLine(QPointF(7, 8), QPointF(5, 10));
  aPainter.drawLine(QPointF(8.5, 10.5), QPointF(11, 10.5));
}

void DrawBook(QPainter& aPainter) {
  aPainter.setPen(Pen(Qt::white, 1.2));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawLine(QPointF(8, 3.5), QPointF(8, 13.5));
  aPainter.drawPolyline(QPolygonF({QPointF(8, 3.5), QPointF(4, 2.5), QPointF(1.5, 3.5), QPointF(1.5, 13.5),
                                   QPointF(4, 12.5), QPointF(8, 13.5), QPointF(12, 12.5), QPointF(14.5, 13.5),
                                   QPointF(14.5, 3.5), QPointF(12, 2.5), QPointF(8, 3.5)}));
}

void DrawGlobe(QPainter& aPainter, const QColor& aColor) {
  aPainter.setPen(Pen(aColor, 1.2));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  aPainter.drawEllipse(QRectF(5, 1.5, 6, 13));
  aPainter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
  aPainter.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
  aPainter.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
}

void DrawMonitor(QPainter& aPainter) {
  aPainter.setPen(Pen(Qt::white, 1.2));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1, 1);
  aPainter.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
  aPainter.drawLine(QPointF(5, 13.8), QPointF(11, 13.8));
}

void DrawPencil(QPainter& aPainter) {
  aPainter.setPen(Pen(QColor(0x55, 0x55, 0x55), 1.0));
  aPainter.setBrush(QColor(0xFF, 0xC1, 0x07));
  aPainter.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(14, 5), QPointF(5.5, 13.5), QPointF(2, 14), QPointF(2.5, 10.5)}));
  aPainter.drawLine(QPointF(9.5, 3.5), QPointF(12.5, 6.5));
  aPainter.setBrush(QColor(0x55, 0x55, 0x55));
  aPainter.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(2.3, 12), QPointF(4, 13.7)}));
}

void DrawDelete(QPainter& aPainter) {
  const QColor red(0xB0, 0x10, 0x20);
  aPainter.setPen(Pen(red, 1.2));
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
  aPainter.drawLine(QPointF(6, 4), QPointF(6.5, 2));
  aPainter.drawLine(QPointF(6.5, 2), QPointF(9.5, 2));
  aPainter.drawLine(QPointF(9.5, 2), QPointF(10, 4));
  aPainter.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(5, 14), QPointF(11, 14), QPointF(12, 4)}));
  aPainter.drawLine(QPointF(7, 6.5), QPointF(7, 11.5));
  aPainter.drawLine(QPointF(9, 6.5), QPointF(9, 11.5));
}

void DrawUser(QPainter& aPainter) {
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(QColor(0xD9, 0xDD, 0xE3));
  aPainter.drawEllipse(QRectF(0, 0, 16, 16));
  aPainter.setBrush(QColor(0x6B, 0x72, 0x80));
  aPainter.drawEllipse(QRectF(5.2, 3, 5.6, 5.6));
  QPainterPath shoulders;
  shoulders.moveTo(2.8, 13.6);
  shoulders.cubicTo(3.5, 9.2, 12.5, 9.2, 13.2, 13.6);
  shoulders.cubicTo(10.5, 16.3, 5.5, 16.3, 2.8, 13.6);
  aPainter.drawPath(shoulders);
}

void DrawApplication(QPainter& aPainter) {
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(TConfigurationStyle::MenuColor());
  aPainter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
  aPainter.setBrush(Qt::white);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(3, 3.5, 10, 7), 2, 2);
  bubble.moveTo(5, 10);
  bubble.lineTo(4.5, 13);
  bubble.lineTo(8, 10);
  aPainter.drawPath(bubble.simplified());
  aPainter.setBrush(TConfigurationStyle::MenuColor());
  for (qreal x : {5.5, 8.0, 10.5}) aPainter.drawEllipse(QPointF(x, 7), 0.9, 0.9);
}

void DrawCompany(QPainter& aPainter) {
  aPainter.setPen(Pen(QColor(0x4B, 0x55, 0x63)));
  aPainter.setBrush(QColor(0xE5, 0xE7, 0xEB));
  aPainter.drawRect(QRectF(3.5, 1.5, 9, 13));
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(QColor(0x4B, 0x55, 0x63));
  for (qreal y : {3.5, 6.5, 9.5})
    for (qreal x : {5.5, 9.0}) aPainter.drawRect(QRectF(x, y, 1.6, 1.6));
  aPainter.drawRect(QRectF(7, 12, 2, 2.5));
}

const QHash<QString, TDrawing>& Drawings() {
  static const QHash<QString, TDrawing> drawings = {
      {QStringLiteral("REPLICATOR_20X20"),
       [](QPainter& p) { DrawDatabase(p, QColor(0xF7, 0xF7, 0xF7), kOutline, QColor(0x2E, 0xB8, 0x4B)); }},
      {QStringLiteral("REPLICATOR_DISABLED_20X20"),
       [](QPainter& p) { DrawDatabase(p, kDisabledFill, kDisabledOutline, kDisabledFill); }},
      {QStringLiteral("ACTION_15X16"),
       [](QPainter& p) { DrawAction(p, QColor(0xF5, 0x9E, 0x0B), QColor(0x92, 0x5A, 0x06)); }},
      {QStringLiteral("ACTION_DISABLED_15X16"), [](QPainter& p) { DrawAction(p, kDisabledFill, kDisabledOutline); }},
      {QStringLiteral("GENERAL_16X16"), [](QPainter& p) { DrawCircleSign(p, Qt::white, false); }},
      {QStringLiteral("ADD_REPLICATOR_16X16"), [](QPainter& p) { DrawCircleSign(p, Qt::white, true); }},
      {QStringLiteral("ADD_SCRIPT_16X16"), [](QPainter& p) { DrawScript(p); }},
      {QStringLiteral("MANUAL_16X16"), [](QPainter& p) { DrawBook(p); }},
      {QStringLiteral("WEBSITE_16X16"), [](QPainter& p) { DrawGlobe(p, Qt::white); }},
      {QStringLiteral("CLIENT_16X16"), [](QPainter& p) { DrawMonitor(p); }},
      {QStringLiteral("RENAME_16X16"), [](QPainter& p) { DrawPencil(p); }},
      {QStringLiteral("DELETE_16X16"), [](QPainter& p) { DrawDelete(p); }},
      {QStringLiteral("USER_40X40"), [](QPainter& p) { DrawUser(p); }},
      {QStringLiteral("APPLICATION_48X48"), [](QPainter& p) { DrawApplication(p); }},
      {QStringLiteral("COMPANY_32X32"), [](QPainter& p) { DrawCompany(p); }},
      {QStringLiteral("LANGUAGE_32X32"), [](QPainter& p) { DrawGlobe(p, QColor(0x4B, 0x55, 0x63)); }},
  };
  return drawings;
}

}  // namespace

bool TConfigurationPictures::Known(const QString& aName) { return Drawings().contains(aName); }

QPixmap TConfigurationPictures::Picture(const QString& aName, const QSize& aSize) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const QString key = QStringLiteral("rct-config:%1:%2x%3@%4").arg(aName).arg(aSize.width()).arg(aSize.height()).arg(ratio);
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  const auto drawing = Drawings().constFind(aName);
  picture = Drawn(aSize, [&](QPainter& aPainter) {
    if (drawing == Drawings().constEnd()) return;
    aPainter.scale(aSize.width() / 16.0, aSize.height() / 16.0);
    (*drawing)(aPainter);
  });
  QPixmapCache::insert(key, picture);
  return picture;
}

QPixmap TConfigurationPictures::Drawn(const QSize& aSize, const std::function<void(QPainter&)>& aDraw) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap picture(aSize * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  aDraw(painter);
  return picture;
}
