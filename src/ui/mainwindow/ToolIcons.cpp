/*
 * Supplies the pictures for tool buttons. icon() first asks the desktop icon theme for the
 * pictures that themeName maps and falls back to a painted version; every other picture is always
 * painted. Painting uses one switch that combines small shape helpers in coordinates from 0 to 20,
 * drawn on a transparent pixmap of ToolIcons::kSize. lamp() paints a separate 32-pixel bulb.
 */
#include "ui/mainwindow/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velarin::ui {

namespace {

using Picture = ToolIcons::Picture;

const QColor kInk(40, 40, 60);
const QColor kPaper(255, 255, 250);
const QColor kBlue(40, 90, 170);

void page(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

// Draws count evenly spaced lines across r, and every second line (i = 1, 3, ...) starts
// indentStep further right. For List, r = {4, 2, 12, 16} and count 5 give a spacing of 16 / 6, so
// the lines fall at about y = 4.7, 7.3, 10, 12.7 and 15.3. Plan's indent of 4 starts the second
// and fourth lines at x = 8.
void lines(QPainter& p, QRectF r, int count, qreal indentStep = 0)
{
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i) {
        const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
        p.drawLine(QPointF(r.left() + (i % 2) * indentStep, y), QPointF(r.right(), y));
    }
}

// The bold font and the colour stay set on the painter for whatever is drawn afterwards.
void letters(QPainter& p, QRectF r, const QString& text, QColor colour, int pixelSize)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The lens is a 10-unit circle at (3, 3), and the handle runs from (12, 12) to (17, 17).
// HideKeySearch passes grey glass instead of the default light blue.
void magnifier(QPainter& p, QColor glass = QColor(200, 225, 255))
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(glass);
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.drawLine(QPointF(12, 12), QPointF(17, 17));
}

// at is the top-left corner of the 7-unit ring. The shaft runs from the ring's middle height to x
// + 15, with teeth hanging down at x + 12 and x + 15.
void key(QPainter& p, QPointF at)
{
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QRectF(at.x(), at.y(), 7, 7));
    p.drawLine(at + QPointF(7, 3.5), at + QPointF(15, 3.5));
    p.drawLine(at + QPointF(12, 3.5), at + QPointF(12, 7));
    p.drawLine(at + QPointF(15, 3.5), at + QPointF(15, 7));
}

// Pointing up, the triangle has its tip at y = 5, its base at 14 and a bar at y = 3. Pointing
// down, it has its tip at 15, its base at 6 and a bar at 16, so each triangle has its bar on the
// side it points to.
void triangle(QPainter& p, bool up)
{
    QPainterPath path;
    const qreal tip = up ? 5 : 15, base = up ? 14 : 6;
    path.moveTo(10, tip);
    path.lineTo(4, base);
    path.lineTo(16, base);
    path.closeSubpath();
    p.fillPath(path, kInk);
    p.fillRect(QRectF(4, up ? 3 : 16, 12, 1.5), kInk);
}

// The switch has no default, so a Picture with no case here leaves the pixmap transparent.
void draw(QPainter& p, Picture picture)
{
    switch (picture) {
    case Picture::NewIdea:
        page(p, {4, 2, 12, 16});
        letters(p, {4, 2, 12, 16}, QStringLiteral("+"), kBlue, 14);
        break;
    case Picture::Save:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 3, 14, 14));
        p.fillRect(QRectF(6, 3.5, 8, 5), kPaper);
        p.fillRect(QRectF(5, 11, 10, 6), QColor(220, 220, 220));
        break;
    case Picture::Word:
        page(p, {3, 2, 14, 16});
        letters(p, {3, 2, 14, 16}, QStringLiteral("W"), kBlue, 12);
        break;
    case Picture::Cut:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(6, 2), QPointF(13, 13));
        p.drawLine(QPointF(14, 2), QPointF(7, 13));
        p.drawEllipse(QRectF(3, 12, 5, 5));
        p.drawEllipse(QRectF(12, 12, 5, 5));
        break;
    case Picture::Copy:
        page(p, {3, 2, 10, 12});
        page(p, {7, 6, 10, 12});
        lines(p, {9, 7, 6, 10}, 3);
        break;
    case Picture::Paste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 130, 70));
        p.drawRect(QRectF(3, 3, 12, 15));
        p.fillRect(QRectF(6, 2, 6, 3), kInk);
        page(p, {8, 8, 9, 10});
        break;
    case Picture::Back: {
        QPainterPath arrow;
        arrow.moveTo(3, 10);
        arrow.lineTo(10, 4);
        arrow.lineTo(10, 8);
        arrow.lineTo(17, 8);
        arrow.lineTo(17, 12);
        arrow.lineTo(10, 12);
        arrow.lineTo(10, 16);
        arrow.closeSubpath();
        p.fillPath(arrow, kBlue);
        break;
    }
    case Picture::Bar:
        p.setPen(QPen(kInk, 1));
        // Four stacked cells sit 4.5 units apart, at y = 1.5, 6, 10.5 and 15, and only the top
        // cell is blue.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i == 0 ? kBlue : QColor(220, 220, 220));
            p.drawRect(QRectF(7, 1.5 + i * 4.5, 6, 3.5));
        }
        break;
    case Picture::Keys:
        key(p, {2, 6});
        break;
    case Picture::Reference:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(160, 40, 40));
        p.drawRect(QRectF(4, 2, 12, 16));
        p.fillRect(QRectF(6, 4, 8, 3), kPaper);
        break;
    case Picture::KeySearch:
        magnifier(p);
        key(p, {4, 13});
        break;
    case Picture::HideKeySearch:
        magnifier(p, QColor(200, 200, 200));
        p.setPen(QPen(QColor(190, 30, 30), 2));
        p.drawLine(QPointF(3, 17), QPointF(17, 3));
        break;
    case Picture::WordSearch:
        lines(p, {2, 2, 16, 16}, 4);
        magnifier(p);
        break;
    case Picture::Sql:
        letters(p, {0, 0, 20, 20}, QStringLiteral("SQL"), kBlue, 8);
        break;
    case Picture::List:
        page(p, {2, 2, 16, 16});
        lines(p, {4, 2, 12, 16}, 5);
        break;
    case Picture::Plan:
        page(p, {2, 2, 16, 16});
        lines(p, {4, 2, 12, 16}, 5, 4);
        break;
    case Picture::Similar:
        letters(p, {0, 0, 20, 20}, QStringLiteral("≈"), kBlue, 18);
        break;
    case Picture::Colour: {
        const QColor colours[] = {Qt::red, QColor(0, 160, 0), Qt::blue, QColor(240, 200, 0)};
        // A 2-by-2 grid of 7-unit squares: i % 2 picks the column and i / 2 the row, which puts
        // red at (3, 3), green at (10, 3), blue at (3, 10) and yellow at (10, 10).
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(3 + (i % 2) * 7, 3 + (i / 2) * 7, 7, 7), colours[i]);
        break;
    }
    case Picture::Close:
        letters(p, {0, 0, 20, 20}, QStringLiteral("×"), kInk, 16);
        break;
    case Picture::Window:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(2, 3, 16, 14));
        p.fillRect(QRectF(2, 3, 16, 3), kBlue);
        break;
    case Picture::First:
        triangle(p, true);
        break;
    case Picture::Last:
        triangle(p, false);
        break;
    }
}

// The names of the desktops' icon themes for the pictures that have one.
const char* themeName(Picture picture)
{
    switch (picture) {
    case Picture::NewIdea: return "document-new";
    case Picture::Save: return "document-save";
    case Picture::Cut: return "edit-cut";
    case Picture::Copy: return "edit-copy";
    case Picture::Paste: return "edit-paste";
    case Picture::Back: return "go-previous";
    case Picture::WordSearch: return "edit-find";
    case Picture::Close: return "window-close";
    case Picture::First: return "go-top";
    case Picture::Last: return "go-bottom";
    default: return nullptr;
    }
}

QIcon drawn(Picture picture)
{
    QPixmap pixmap(ToolIcons::kSize, ToolIcons::kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, picture);
    return QIcon(pixmap);
}

} // namespace

QIcon ToolIcons::icon(Picture picture)
{
    const char* name = themeName(picture);
    // QIcon::fromTheme returns the painted icon when the theme has none of that name; the fallback
    // is painted in either case.
    return name ? QIcon::fromTheme(QString::fromLatin1(name), drawn(picture)) : drawn(picture);
}

// The lamp is drawn at a fixed 32 pixels, not kSize: an 18-unit bulb with a 10-by-7 base below it,
// running from y = 21 to 28.
QIcon ToolIcons::lamp(bool lit)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(lit ? QColor(255, 220, 40) : QColor(190, 190, 190));
    p.drawEllipse(QRectF(7, 3, 18, 18));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(QRectF(11, 21, 10, 7));
    return QIcon(pixmap);
}

} // namespace velarin::ui
