/*
 * Paints the wizard's pictures with vector calls. A name is looked up in one table of drawing
 * functions; a hit is run through the configuration window's Drawn helper, and a miss is passed on
 * to that window's own set. The icons are laid out on a 16 by 16 grid that is stretched to the
 * requested size, while the balloon works directly in the requested units.
 */
#include "wizard/WizardPictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "ui/config/ConfigurationPictures.h"

namespace {

using TDrawing = std::function<void(QPainter&, const QSizeF&)>;

const QColor kOutline(0x37, 0x41, 0x51);

void DrawAdd(QPainter& aPainter, const QSizeF& aSize) {
  aPainter.scale(aSize.width() / 16.0, aSize.height() / 16.0);
  aPainter.setPen(QPen(QColor(0x15, 0x80, 0x3D), 1));
  aPainter.setBrush(QColor(0x22, 0xC5, 0x5E));
  aPainter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  aPainter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  aPainter.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
  aPainter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}

void DrawConfigure(QPainter& aPainter, const QSizeF& aSize) {
  aPainter.scale(aSize.width() / 16.0, aSize.height() / 16.0);
  aPainter.setPen(QPen(kOutline, 1));
  aPainter.setBrush(QColor(0x9C, 0xA3, 0xAF));
  QPainterPath gear;
  // Each tooth is the same rectangle turned around the centre (8, 8) by another 45 degrees. It
  // reaches from 4.3 to 7.3 units out, so its foot lies inside the hub of radius 5.
  for (int tooth = 0; tooth < 8; ++tooth) {
    QTransform turn;
    turn.translate(8, 8);
    turn.rotate(tooth * 45.0);
    gear.addPolygon(turn.map(QPolygonF(QRectF(-1.3, -7.3, 2.6, 3))));
  }
  gear.addEllipse(QPointF(8, 8), 5, 5);
  // Merging gives one outline; with the path's default odd-even fill the overlaps of teeth and hub
  // would stay empty.
  aPainter.drawPath(gear.simplified());
  aPainter.setBrush(Qt::white);
  aPainter.drawEllipse(QPointF(8, 8), 2, 2);
}

void DrawScript(QPainter& aPainter, const QSizeF& aSize, const QColor& aMark) {
  aPainter.scale(aSize.width() / 16.0, aSize.height() / 16.0);
  aPainter.setPen(QPen(kOutline, 1));
  aPainter.setBrush(Qt::white);
  aPainter.drawRect(QRectF(2.5, 1.5, 9, 13));
  for (qreal y : {4.5, 7.0, 9.5}) aPainter.drawLine(QPointF(4.5, y), QPointF(9.5, y));
  // The mark comes last and without a pen, so it covers the page's lower right corner.
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(aMark);
  aPainter.drawEllipse(QRectF(8.5, 8.5, 7, 7));
}

void DrawBalloon(QPainter& aPainter, const QSizeF& aSize) {
  // A dark notification window with a tail towards the tray.
  QPainterPath balloon;
  // The lowest 16 units are left for the tail. At a height of 189 the body ends at 173.5 and the
  // tail starts at 173, so the two overlap and merge into one outline.
  balloon.addRoundedRect(QRectF(0.5, 0.5, aSize.width() - 1, aSize.height() - 16), 6, 6);
  QPolygonF tail;
  tail << QPointF(aSize.width() - 70, aSize.height() - 16) << QPointF(aSize.width() - 40, aSize.height() - 1)
       << QPointF(aSize.width() - 46, aSize.height() - 16);
  balloon.addPolygon(tail);
  aPainter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
  aPainter.setBrush(QColor(62, 62, 62));
  aPainter.drawPath(balloon.simplified());
  // The client's icon left of the text.
  aPainter.setPen(Qt::NoPen);
  aPainter.setBrush(QColor(0x3B, 0x82, 0xF6));
  // The icon keeps its place and size whatever aSize is.
  aPainter.drawRoundedRect(QRectF(20, 16, 56, 56), 8, 8);
  aPainter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  QPainterPath handset;
  handset.moveTo(36, 34);
  handset.cubicTo(38, 52, 50, 58, 60, 56);
  aPainter.setBrush(Qt::NoBrush);
  aPainter.drawPath(handset);
}

// Built on the first call and kept; names must match in case.
const QHash<QString, TDrawing>& Drawings() {
  static const QHash<QString, TDrawing> drawings = {
      {QStringLiteral("ADD_16X16"), DrawAdd},
      {QStringLiteral("CONFIGURE_16X16"), DrawConfigure},
      {QStringLiteral("SCRIPT_16X16"),
       [](QPainter& p, const QSizeF& s) { DrawScript(p, s, QColor(0x22, 0xC5, 0x5E)); }},
      {QStringLiteral("SCRIPT_UNKNOWN_FIELD_16X16"),
       [](QPainter& p, const QSizeF& s) { DrawScript(p, s, QColor(0xF5, 0x9E, 0x0B)); }},
      {QStringLiteral("BALLOON_364X189"), DrawBalloon},
  };
  return drawings;
}

}  // namespace

QPixmap TWizardPictures::Picture(const QString& aName, const QSize& aSize) {
  const auto drawing = Drawings().constFind(aName);
  if (drawing == Drawings().constEnd()) return TConfigurationPictures::Picture(aName, aSize);
  return TConfigurationPictures::Drawn(aSize, [&](QPainter& aPainter) { (*drawing)(aPainter, QSizeF(aSize)); });
}
