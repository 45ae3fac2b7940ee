// Drawn rather than loaded: a few strokes at each size, sharp at any scale, and the same under
// every style. The colours keep their contrast on light and dark backgrounds alike.
#include "platform/qt/verdict_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora::qt {
namespace {

// Draws one mark on a transparent square of size pixels, on a 16-unit grid scaled by size / 16: at
// 24 pixels one unit is 1.5 pixels, so the disc starts at 2.25 and spans 19.5.
QPixmap Draw(EntryMark mark, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    // An unchecked entry gets an empty pixmap of full size, so it still takes the mark's room.
    if (mark == EntryMark::None) {
        return pixmap;
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    const QRectF disc(1.5 * unit, 1.5 * unit, 13 * unit, 13 * unit);
    // The tick and the cross share this white stroke, two units wide with round ends.
    QPen stroke(Qt::white, 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (mark) {
        case EntryMark::Runs: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x2e, 0x9d, 0x3a));
            painter.drawEllipse(disc);
            painter.setPen(stroke);
            QPainterPath tick;
            tick.moveTo(4.8 * unit, 8.2 * unit);
            tick.lineTo(7.0 * unit, 10.5 * unit);
            tick.lineTo(11.2 * unit, 5.6 * unit);
            // The brush is cleared so that the open tick path is stroked but not filled.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
            break;
        }
        case EntryMark::CannotRun:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xd0, 0x3a, 0x2e));
            painter.drawEllipse(disc);
            painter.setPen(stroke);
            painter.drawLine(QPointF(5.5 * unit, 5.5 * unit), QPointF(10.5 * unit, 10.5 * unit));
            painter.drawLine(QPointF(10.5 * unit, 5.5 * unit), QPointF(5.5 * unit, 10.5 * unit));
            break;
        case EntryMark::NotAMachine:
            painter.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 1.6 * unit));
            painter.setBrush(Qt::NoBrush);
            // The ring sits one unit inside the disc, so its 1.6-unit pen stays within the square.
            painter.drawEllipse(disc.adjusted(unit, unit, -unit, -unit));
            painter.drawLine(QPointF(5.5 * unit, 8 * unit), QPointF(10.5 * unit, 8 * unit));
            break;
        case EntryMark::None:
            break;
    }
    return pixmap;
}

QIcon Make(EntryMark mark) {
    QIcon icon;
    // With pixmaps at several sizes, the icon can pick a drawn one rather than scaling.
    for (int size : {12, 14, 16, 20, 24, 32, 48}) {
        icon.addPixmap(Draw(mark, size));
    }
    return icon;
}

}  // namespace

QIcon MarkIcon(EntryMark mark) {
    // Built once, on the first call.
    static const QIcon icons[] = {Make(EntryMark::None), Make(EntryMark::Runs),
                                  Make(EntryMark::CannotRun), Make(EntryMark::NotAMachine)};
    // The mark's integer value picks the icon, so the array's order must follow the enumerators'
    // values.
    return icons[static_cast<int>(mark)];
}

}  // namespace velmora::qt
