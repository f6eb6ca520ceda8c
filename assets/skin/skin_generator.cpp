// Draws the terminal's default skin from skin.json: per theme the colour scheme, its empty
// customer file and every image strip, the default font and size schemes and the two style
// sheets. With --probe it writes the test skin instead: every colour key a distinct pure colour,
// every image state a flat fill of its own colour with its cut lines marked in black.
//   skin_generator <skin.json> <output folder> [--probe]
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <cstdio>
#include <functional>

namespace {

// Reads "r,g,b" or "r,g,b,a" with parts from 0 to 255; without a fourth part the colour is opaque,
// so "30,40,50" has alpha 255. Fewer than three parts, such as a role name, give an invalid
// colour, which paints as black. A part that is no number counts as 0, and one out of range makes
// the colour invalid.
QColor parseColor(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 3) {
        return {};
    }
    return QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts.size() > 3 ? parts[3].toInt() : 255);
}

// The alpha is written even when it is 255, so the text has four parts and parseColor reads the
// same colour back.
QString colorText(const QColor& c)
{
    return QStringLiteral("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The alpha stays on the scale of 0 to 255, which Qt style sheets accept; web CSS would want 0 to
// 1 here.
QString cssColor(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Makes the missing folders above the file and replaces a file that is already there. A file that
// can't be opened, or a write that takes fewer bytes than given, is reported on standard error and
// gives false, which ends the callers' chain of steps.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// One scheme file: root tag with name and id, one entry per key.
QByteArray schemeXml(const QString& root, const QString& name, int id,
                     const std::function<void(QXmlStreamWriter&)>& entries)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(root);
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    // Runs between the root's start and end tags, so the callback must close each element it
    // opens, or the root's end tag would close the wrong one. A callback that writes nothing
    // leaves a root with just its name and id, which is how the customer files are made.
    entries(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The palette of one theme by role; options name roles or give "r,g,b[,a]".
class Palette
{
public:
    // Parses all roles once, up front. A role whose text is malformed is stored as an invalid
    // colour and is not reported.
    explicit Palette(const QJsonObject& roles)
    {
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            m_roles.insert(it.key(), parseColor(it.value().toString()));
        }
    }
    // Resolves a colour expression: a role name or a literal, with an optional "@alpha" that
    // replaces the colour's own alpha. "accent@90" is the accent role at alpha 90, and "10,20,30"
    // is not found among the roles, so it is parsed as it stands. A misspelt role fails both ways
    // and paints black without a message.
    QColor operator()(const QString& role) const
    {
        const QStringList parts = role.split(QLatin1Char('@'));
        QColor c = m_roles.value(parts[0], parseColor(parts[0]));
        if (parts.size() > 1) {
            c.setAlpha(parts[1].toInt());
        }
        return c;
    }
    // Judges the theme by its "bg" role: lightness is the mean of the largest and smallest
    // channel, so 30,30,40 gives 35 and counts as dark. shade picks its factors by this.
    bool dark() const { return (*this)(QStringLiteral("bg")).lightness() < 128; }

private:
    QHash<QString, QColor> m_roles;
};

// What one state of an interactive image looks like: 0 normal, 1 hover, 2 pressed, 3 disabled.
enum Look
{
    // The values are used as numbers: writeImage casts a state's position in the strip to Look,
    // and the recipes index their four-entry colour arrays with it. Changing the order would mix
    // up the states, and an image must not have more than four of them.
    Normal = 0,
    Hover = 1,
    Pressed = 2,
    Disabled = 3,
};

// Reads the "look" option of the check and radio recipes. Both "pressed" and "press" are accepted;
// any other text, a misspelling included, gives the normal look.
Look lookOf(const QString& name)
{
    if (name == QLatin1String("hover")) {
        return Hover;
    }
    if (name == QLatin1String("pressed") || name == QLatin1String("press")) {
        return Pressed;
    }
    if (name == QLatin1String("disable")) {
        return Disabled;
    }
    return Normal;
}

// Derives a state's colour from the normal one. The factors are percentages of brightness: on a
// dark theme a brightness of 100 becomes 125 when hovered and about 74 when pressed; on a light
// one 110 and about 83. Pure black has no brightness to scale, so it looks the same hovered or
// pressed.
QColor shade(const Palette& palette, const QColor& base, Look look)
{
    switch (look) {
    case Hover:
        return palette.dark() ? base.lighter(125) : base.lighter(110);
    case Pressed:
        return base.darker(palette.dark() ? 135 : 120);
    case Disabled: {
        // Half way to the background: the control recedes.
        const QColor bg = palette(QStringLiteral("bg"));
        // The mean per channel: red 200 on a background of 20 gives 110. The result is opaque even
        // if the base colour was not.
        return QColor((base.red() + bg.red()) / 2, (base.green() + bg.green()) / 2, (base.blue() + bg.blue()) / 2);
    }
    default:
        return base;
    }
}

// Draws the named glyph, scaled to the face r. An unknown name draws nothing and reports nothing.
// The branches change the painter's pen, brush and sometimes font without restoring them, so the
// caller has to save and restore around it, as writeImage does for each state.
void drawGlyph(QPainter& p, const QString& glyph, const QRectF& r, const QColor& color)
{
    if (glyph.startsWith(QLatin1String("small_"))) {
        // The same glyph in the middle 60 % of the face: small marks on a square button.
        const QRectF inner = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
        // mid(6) cuts off "small_" and the call starts again with the smaller face, so the pen is
        // worked out anew. On a 20 pixel face the inner one is 12 wide, the pen 1.33 and the mark
        // itself 6 wide.
        drawGlyph(p, glyph.mid(6), inner, color);
        return;
    }
    // A ninth of the width, so an 18 pixel face gets a 2 pixel line. Faces narrower than 10.8
    // pixels stop at 1.2, or the lines would fade away. Several branches below set a pen of their
    // own.
    QPen pen(color, std::max(1.2, r.width() / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The middle half of the face, from 5 to 15 on a 20 pixel one. Branches that need a larger
    // drawing go back to r.
    const QRectF g = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25);
    if (glyph == QLatin1String("close")) {
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
    } else if (glyph == QLatin1String("copy")) {
        // Two sheets, the front one offset down and right.
        const QRectF back(g.left(), g.top(), g.width() * 0.7, g.height() * 0.7);
        p.drawRect(back);
        p.setBrush(Qt::NoBrush);
        // Each sheet is 70 % of g and the shift is 30 %, so the two together end exactly at g's
        // far corner.
        p.drawRect(back.translated(g.width() * 0.3, g.height() * 0.3));
    } else if (glyph == QLatin1String("minimize")) {
        p.drawLine(QPointF(g.left(), g.bottom()), QPointF(g.right(), g.bottom()));
    } else if (glyph == QLatin1String("maximize")) {
        p.drawRect(g);
    } else if (glyph == QLatin1String("restore")) {
        const QRectF front(g.left(), g.top() + g.height() * 0.3, g.width() * 0.7, g.height() * 0.7);
        p.drawRect(front);
        // Draws just the part of the rear window that the front one leaves visible. With g from 0
        // to 10 the front spans 0 to 7 across and 3 to 10 down, and the line runs (3,3), (3,0),
        // (10,0), (10,7), (7,7): both ends lie on the front window's edge.
        p.drawPolyline(QPolygonF({QPointF(front.left() + g.width() * 0.3, front.top()),
                                  QPointF(front.left() + g.width() * 0.3, g.top()), g.topRight(),
                                  QPointF(g.right(), front.bottom() - g.height() * 0.3),
                                  QPointF(front.right(), front.bottom() - g.height() * 0.3)}));
    } else if (glyph == QLatin1String("back")) {
        // An arrow into a frame: the floating tree goes home.
        p.drawRect(QRectF(g.left() + g.width() * 0.35, g.top(), g.width() * 0.65, g.height()));
        // The arrow's offsets are whole pixels, not shares of g, so it keeps its size while the
        // frame grows with the face.
        p.drawLine(QPointF(g.left() - 1, g.center().y()), QPointF(g.center().x() + 2, g.center().y()));
        p.drawLine(QPointF(g.center().x() - 1, g.center().y() - 3), QPointF(g.center().x() + 2, g.center().y()));
        p.drawLine(QPointF(g.center().x() - 1, g.center().y() + 3), QPointF(g.center().x() + 2, g.center().y()));
    } else if (glyph == QLatin1String("calendar")) {
        const QRectF page = r.adjusted(r.width() * 0.18, r.height() * 0.22, -r.width() * 0.18, -r.height() * 0.15);
        p.drawRect(page);
        p.drawLine(QPointF(page.left(), page.top() + page.height() * 0.3), QPointF(page.right(), page.top() + page.height() * 0.3));
        // The two binding rings: short strokes from 12 % of the face down to the page's top edge
        // at 22 %.
        p.drawLine(QPointF(page.left() + page.width() * 0.3, r.top() + r.height() * 0.12),
                   QPointF(page.left() + page.width() * 0.3, page.top()));
        p.drawLine(QPointF(page.right() - page.width() * 0.3, r.top() + r.height() * 0.12),
                   QPointF(page.right() - page.width() * 0.3, page.top()));
    } else if (glyph == QLatin1String("clock")) {
        const QRectF face = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
        p.drawEllipse(face);
        // The long hand points up and the shorter one right, which reads as three o'clock.
        p.drawLine(face.center(), QPointF(face.center().x(), face.top() + face.height() * 0.22));
        p.drawLine(face.center(), QPointF(face.right() - face.width() * 0.25, face.center().y()));
    } else if (glyph == QLatin1String("bell")) {
        // A bell with its clapper: the notices.
        QPainterPath bell;
        bell.moveTo(g.left(), g.bottom());
        bell.quadTo(g.left() + g.width() * 0.15, g.top() + g.height() * 0.6, g.left() + g.width() * 0.2, g.top() + g.height() * 0.3);
        // The control point lies above g, yet the curve does not reach it: halfway it is at 0.25 *
        // 0.3 + 0.5 * -0.2 + 0.25 * 0.3 = 0.05 of the height, so the dome ends just below g's top.
        bell.quadTo(g.center().x(), g.top() - g.height() * 0.2, g.right() - g.width() * 0.2, g.top() + g.height() * 0.3);
        bell.quadTo(g.right() - g.width() * 0.15, g.top() + g.height() * 0.6, g.right(), g.bottom());
        bell.closeSubpath();
        p.drawPath(bell);
        // A single point becomes a round dot as wide as the pen, because the pen has round caps.
        p.drawPoint(QPointF(g.center().x(), g.bottom() + g.height() * 0.25));
    } else if (glyph == QLatin1String("search")) {
        const QRectF lens(g.left(), g.top(), g.width() * 0.7, g.height() * 0.7);
        p.drawEllipse(lens);
        // The handle starts on the lens's rim: 0.36 of the size along both axes is 0.51 of the
        // diameter from the centre, about one radius.
        p.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36), g.bottomRight());
    } else if (glyph == QLatin1String("lock") || glyph == QLatin1String("unlock")) {
        const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.45, r.width() * 0.6, r.height() * 0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(body);
        p.setPen(QPen(color, std::max(1.0, r.width() / 10.0)));
        p.setBrush(Qt::NoBrush);
        // The upper half of this ellipse ends at 0.1 + 0.3 = 0.4 of the height. On a square face
        // the pen's square caps add half of its 0.1 width, which brings the legs to the body at
        // 0.45.
        const QRectF shackle(body.left() + body.width() * 0.15, r.top() + r.height() * 0.1, body.width() * 0.7,
                             r.height() * 0.6);
        if (glyph == QLatin1String("lock")) {
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so 0 and
            // 180 * 16 make the upper half.
            p.drawArc(shackle, 0, 180 * 16);
        } else {
            // The shift takes the right leg from 0.85 to 1.2 of the body's width, past its edge,
            // so the lock reads as open.
            p.drawArc(shackle.translated(body.width() * 0.35, -r.height() * 0.06), 0, 180 * 16);
        }
    } else if (glyph == QLatin1String("hide")) {
        p.drawEllipse(QRectF(g.left() - 1, g.center().y() - g.height() * 0.3, g.width() + 2, g.height() * 0.6));
        p.drawLine(g.topRight(), g.bottomLeft());
    } else if (glyph == QLatin1String("arrow_down") || glyph == QLatin1String("arrow_up")) {
        const bool up = glyph == QLatin1String("arrow_up");
        QPainterPath path;
        // Small arrows, 6 pixels wide or less, use the whole face; a margin of one pixel on both
        // sides would leave too little of them.
        const QRectF a = r.width() > 6 ? r.adjusted(1, 1, -1, -1) : r;
        path.moveTo(a.left(), up ? a.bottom() : a.top());
        path.lineTo(a.right(), up ? a.bottom() : a.top());
        path.lineTo(a.center().x(), up ? a.top() : a.bottom());
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    } else if (glyph.endsWith(QLatin1String("chevron_left")) || glyph.endsWith(QLatin1String("chevron_right"))) {
        // One or two open angles pointing the way the calendar pages.
        const bool left = glyph.endsWith(QLatin1String("left"));
        const bool twice = glyph.startsWith(QLatin1String("double_"));
        // Worked for g from 0 to 10. A single left chevron has depth 5.5, its tip at 2.25 and its
        // arms' ends at 7.75, so it is centred. A double left one has depth 3.8, tips at 0 and 6
        // and ends at 3.8 and 9.8; the right-hand ones mirror this.
        const qreal depth = g.width() * (twice ? 0.38 : 0.55);
        const qreal firstTip = twice ? (left ? g.left() : g.right()) : g.center().x() + (left ? -depth / 2 : depth / 2);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            // The second angle lies 60 % of g further in than the first, more than the depth of 38
            // %, so the two don't touch.
            const qreal tip = firstTip + (left ? 1 : -1) * i * g.width() * 0.6;
            const qreal back = tip + (left ? depth : -depth);
            QPainterPath path;
            path.moveTo(back, g.top());
            path.lineTo(tip, g.center().y());
            path.lineTo(back, g.bottom());
            p.drawPath(path);
        }
    } else if (glyph == QLatin1String("minus") || glyph == QLatin1String("plus")) {
        // Shared by both signs; the plus adds its upright below.
        p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
        if (glyph == QLatin1String("plus")) {
            p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
        }
    } else if (glyph == QLatin1String("person")) {
        // The side bar's own page: a head over shoulders.
        const qreal d = g.width() * 0.5;
        p.drawEllipse(QRectF(g.center().x() - d / 2, g.top(), d, d));
        // The arc's box reaches below g, but its upper half is all that is drawn and ends at 0.6 +
        // 0.4 of the height, which is g's bottom edge.
        p.drawArc(QRectF(g.left(), g.top() + g.height() * 0.6, g.width(), g.height() * 0.8), 0, 180 * 16);
    } else if (glyph == QLatin1String("chart")) {
        // Quotes: a rising line over a base.
        p.drawLine(g.bottomLeft(), g.bottomRight());
        p.drawPolyline(QPolygonF({QPointF(g.left(), g.bottom() - g.height() * 0.25),
                                  QPointF(g.left() + g.width() * 0.35, g.center().y()),
                                  QPointF(g.left() + g.width() * 0.6, g.bottom() - g.height() * 0.35), g.topRight()}));
    } else if (glyph == QLatin1String("exchange")) {
        // Trading: two opposite arrows.
        const qreal up = g.top() + g.height() * 0.25;
        const qreal down = g.bottom() - g.height() * 0.25;
        const qreal head = g.width() * 0.25;
        p.drawLine(QPointF(g.left(), up), QPointF(g.right(), up));
        // Each arrow has one barb, on its outer side, so the two heads keep clear of the space
        // between the shafts.
        p.drawLine(QPointF(g.right() - head, up - head), QPointF(g.right(), up));
        p.drawLine(QPointF(g.left(), down), QPointF(g.right(), down));
        p.drawLine(QPointF(g.left() + head, down + head), QPointF(g.left(), down));
    } else if (glyph == QLatin1String("globe")) {
        // MT5 forex: a globe with its equator and a meridian.
        p.drawEllipse(g);
        p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
        p.drawEllipse(QRectF(g.center().x() - g.width() * 0.22, g.top(), g.width() * 0.44, g.height()));
    } else if (glyph == QLatin1String("news")) {
        // News: a sheet with text lines.
        p.drawRect(g);
        for (int i = 1; i <= 3; ++i) {
            const qreal y = g.top() + g.height() * i / 4.0;
            p.drawLine(QPointF(g.left() + g.width() * 0.2, y), QPointF(g.right() - g.width() * 0.2, y));
        }
    } else if (glyph == QLatin1String("menu")) {
        for (int i = 0; i < 3; ++i) {
            const qreal y = g.top() + g.height() * i / 2.0;
            p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
        }
    } else if (glyph == QLatin1String("eye") || glyph == QLatin1String("eye_off")) {
        // A wide lid over a pupil; the closed eye is the lower lid with lashes.
        p.setPen(QPen(color, std::max(1.0, r.height() / 6.0), Qt::SolidLine, Qt::RoundCap));
        const QRectF lid = r.adjusted(r.width() * 0.15, 1, -r.width() * 0.15, -1);
        if (glyph == QLatin1String("eye")) {
            QPainterPath path;
            path.moveTo(lid.left(), lid.center().y());
            // The control point must lie well outside for a full curve. Starting from mid height
            // with the control at -0.6, the crest is at 0.5 * 0.5 + 0.5 * -0.6 = -0.05 of the
            // height, just past the lid's top; the lower curve mirrors it.
            path.quadTo(lid.center().x(), lid.top() - lid.height() * 0.6, lid.right(), lid.center().y());
            path.quadTo(lid.center().x(), lid.bottom() + lid.height() * 0.6, lid.left(), lid.center().y());
            p.drawPath(path);
            p.setBrush(color);
            const qreal d = lid.height() * 0.7;
            p.drawEllipse(QRectF(lid.center().x() - d / 2, lid.center().y() - d / 2, d, d));
        } else {
            QPainterPath path;
            path.moveTo(lid.left(), lid.top());
            path.quadTo(lid.center().x(), lid.bottom() + lid.height() * 0.3, lid.right(), lid.top());
            p.drawPath(path);
            // The lashes begin a pixel below mid height, where the lid's curve covers their upper
            // ends, and run to the bottom. The lid is lowest in the middle, at 0.65 of the height.
            for (qreal f : {0.3, 0.5, 0.7}) {
                const qreal x = lid.left() + lid.width() * f;
                p.drawLine(QPointF(x, lid.center().y() + 1), QPointF(x, lid.bottom()));
            }
        }
    } else if (glyph == QLatin1String("refresh")) {
        const QRectF ring = r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
        p.setPen(QPen(color, std::max(2.0, r.width() / 24.0), Qt::SolidLine, Qt::RoundCap));
        // Starts at 60 degrees and turns 300 anticlockwise, which leaves the gap at the upper
        // right, between 0 and 60 degrees.
        p.drawArc(ring, 60 * 16, 300 * 16);
        // The arrowhead sits where the arc starts. At 60 degrees the offset across is half a
        // radius, a quarter of the ring's width, and the height is 0.87 of a radius above the
        // centre, which is 0.07 of the ring below its top. Changing the start angle means working
        // out both numbers again.
        const QPointF tip(ring.center().x() + ring.width() / 4, ring.top() + ring.height() * 0.07);
        QPainterPath head;
        head.moveTo(tip + QPointF(r.width() * 0.08, 0));
        head.lineTo(tip + QPointF(-r.width() * 0.04, -r.height() * 0.07));
        head.lineTo(tip + QPointF(-r.width() * 0.04, r.height() * 0.07));
        head.closeSubpath();
        p.setBrush(color);
        p.drawPath(head);
    } else if (glyph == QLatin1String("check_ok")) {
        p.setPen(QPen(color, std::max(2.0, r.width() / 20.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QRectF c = r.adjusted(r.width() * 0.3, r.height() * 0.35, -r.width() * 0.3, -r.height() * 0.35);
        p.drawPolyline(QPolygonF({QPointF(c.left(), c.center().y()), QPointF(c.left() + c.width() * 0.38, c.bottom()),
                                  QPointF(c.right(), c.top())}));
    } else if (glyph == QLatin1String("question")) {
        QFont font = p.font();
        // The text size follows the face, 17 pixels on one 20 high, and does not go below 8, where
        // the mark could no longer be read.
        font.setPixelSize(std::max(8, static_cast<int>(r.height() * 0.85)));
        font.setBold(true);
        p.setFont(font);
        p.setPen(color);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    } else if (glyph.startsWith(QLatin1String("tiles_"))) {
        // The chart layouts: one pane, two side by side, or four.
        const int columns = glyph == QLatin1String("tiles_one") ? 1 : 2;
        const int rows = glyph == QLatin1String("tiles_four") ? 2 : 1;
        const QRectF a = r.adjusted(r.width() * 0.18, r.height() * 0.22, -r.width() * 0.18, -r.height() * 0.22);
        p.setPen(QPen(color, std::max(1.0, r.width() / 14.0)));
        const qreal w = a.width() / columns;
        const qreal h = a.height() / rows;
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) {
                // Neighbouring panes share an edge, so the line between them is drawn twice in the
                // same place and keeps the width of one pen.
                p.drawRect(QRectF(a.left() + column * w, a.top() + row * h, w, h));
            }
        }
    } else if (glyph == QLatin1String("pencil")) {
        // A slanted pencil: the shaft from the top right, the point at the bottom left.
        p.drawLine(QPointF(g.right(), g.top() + g.height() * 0.25), QPointF(g.left() + g.width() * 0.25, g.bottom()));
        p.drawLine(QPointF(g.right() - g.width() * 0.25, g.top()), QPointF(g.left(), g.bottom() - g.height() * 0.25));
        p.drawLine(QPointF(g.right() - g.width() * 0.25, g.top()), QPointF(g.right(), g.top() + g.height() * 0.25));
        p.drawLine(QPointF(g.left(), g.bottom() - g.height() * 0.25), QPointF(g.left(), g.bottom()));
        p.drawLine(QPointF(g.left(), g.bottom()), QPointF(g.left() + g.width() * 0.25, g.bottom()));
    } else if (glyph == QLatin1String("filter")) {
        QPainterPath path;
        // The insets and the stem are fixed in pixels, so this glyph does not scale cleanly to
        // small faces: it needs one clearly more than 4 wide and 8 high.
        const QRectF a = r.adjusted(2, 4, -2, -4);
        path.moveTo(a.topLeft());
        path.lineTo(a.topRight());
        path.lineTo(a.center().x() + 1.5, a.center().y());
        path.lineTo(a.center().x() + 1.5, a.bottom());
        // The stem is 3 pixels wide, and its left corner ends 2 pixels higher than the right one,
        // which gives the spout its slant.
        path.lineTo(a.center().x() - 1.5, a.bottom() - 2);
        path.lineTo(a.center().x() - 1.5, a.center().y());
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    }
}

// Draws one state of an image into the rectangle of that state.
class Painter
{
public:
    // Keeps a reference to the palette, which must outlive the painter, and a copy of the options.
    // writeImage makes one for each image and draws all of its states with it.
    Painter(const Palette& palette, const QJsonObject& options) : m_pal(palette), m_opt(options) {}

    // The fallback also replaces an option that is present but no string: a level given as a
    // number has to be read from m_opt directly, as the signal recipe does.
    QString opt(const char* name, const char* fallback) const
    {
        return m_opt.value(QLatin1String(name)).toString(QLatin1String(fallback));
    }

    // Paints one state by the recipe's name. The look picks the colours, and states tells whether
    // the image is interactive at all: a glyph, for one, gets its back plate only in a strip of
    // several states. An unknown recipe draws nothing, and the image is saved transparent.
    void draw(QPainter& p, const QString& recipe, const QRectF& r, Look look, int states) const
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        // Moves a one pixel outline onto the pixels' centres: from 0 to 20 it becomes 0.5 to 19.5,
        // and the stroke fills the first and last pixel fully instead of smearing over two.
        const QRectF in = r.adjusted(0.5, 0.5, -0.5, -0.5);
        if (recipe == QLatin1String("button")) {
            // "on": the pressed state is the look of a chosen item of a group.
            const bool on = look == Pressed && m_opt.contains(QLatin1String("on"));
            // The chosen colour is used as it is, not darkened as a pressed one. The option's
            // value names the role, so its mere presence switches the look on.
            const QColor fill = on ? m_pal(opt("on", "accent")) : shade(m_pal, m_pal(opt("fill", "accent_lo")), look);
            // Without a "border" option the outline is 30 % brighter than the fill and so follows
            // the state. The hover accent below replaces it in both cases.
            QColor border = m_opt.contains(QLatin1String("border")) ? m_pal(opt("border", "border")) : fill.lighter(130);
            if (look == Hover) {
                border = m_pal(QStringLiteral("accent_hi"));
            }
            p.setPen(QPen(border, 1));
            p.setBrush(fill);
            p.drawRoundedRect(in, 3, 3);
        } else if (recipe == QLatin1String("row")) {
            // "clear": the normal state lets the list's own background through (menu rows);
            // "fill": the role of the normal state otherwise; "hover": the role of the hovered row.
            const QColor fills[] = {m_opt.value(QLatin1String("clear")).toBool() ? QColor(Qt::transparent)
                                                                                  : m_pal(opt("fill", "bg")),
                                    m_pal(opt("hover", "raised")), m_pal(QStringLiteral("select")),
                                    m_pal(QStringLiteral("panel"))};
            // The four fills are in the order of Look: normal, hovered, selected, disabled. The
            // line under the row is drawn even if the row is clear.
            p.fillRect(r, fills[look]);
            p.setPen(m_pal(QStringLiteral("line")));
            p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
        } else if (recipe == QLatin1String("glyph")) {
            // For an image with one state this is the final colour. In a strip it serves the
            // normal state alone, and the fixed roles below colour the rest.
            QColor color = m_pal(opt("color", "text_dim"));
            if (states > 1) {
                const QColor backs[] = {QColor(Qt::transparent), m_pal(opt("hover", "raised_hi")),
                                        m_pal(QStringLiteral("accent_dark")), QColor(Qt::transparent)};
                const QColor fronts[] = {color, m_pal(QStringLiteral("text_hi")), m_pal(QStringLiteral("accent_hi")),
                                         m_pal(QStringLiteral("text_disabled"))};
                p.setPen(Qt::NoPen);
                p.setBrush(backs[look]);
                p.drawRoundedRect(in, 2, 2);
                color = fronts[look];
            }
            drawGlyph(p, opt("glyph", "close"), r, color);
        } else if (recipe == QLatin1String("side_button")) {
            // A navigation button: its glyph above the caption the button draws under it.
            const QColor backs[] = {QColor(Qt::transparent), m_pal(QStringLiteral("raised_hi")),
                                    m_pal(QStringLiteral("accent_dark")), QColor(Qt::transparent)};
            const QColor fronts[] = {m_pal(QStringLiteral("text_dim")), m_pal(QStringLiteral("text_hi")),
                                     m_pal(QStringLiteral("accent_hi")), m_pal(QStringLiteral("text_disabled"))};
            p.setPen(Qt::NoPen);
            p.setBrush(backs[look]);
            p.drawRoundedRect(in, 3, 3);
            // The glyph is a square half as wide as the button. On one of 60 by 60 it spans 15 to
            // 45 across and about 7 to 37 down, which leaves the lower third for the caption.
            const qreal side = r.width() * 0.5;
            drawGlyph(p, opt("glyph", "menu"), QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.12, side, side),
                      fronts[look]);
        } else if (recipe == QLatin1String("avatar")) {
            // A head and shoulders in a disc.
            p.setPen(Qt::NoPen);
            p.setBrush(m_pal(QStringLiteral("raised_hi")));
            p.drawEllipse(in);
            p.save();
            QPainterPath disc;
            disc.addEllipse(in);
            // The shoulders are a circle whose centre lies below the image, at 1.12 of the height;
            // its radius of 0.36 brings its top to 0.76. The clip cuts it to the disc, and restore
            // takes the clip off again.
            p.setClipPath(disc);
            p.setBrush(m_pal(QStringLiteral("text_dim")));
            p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.4), r.width() * 0.18, r.height() * 0.18);
            p.drawEllipse(QPointF(r.center().x(), r.bottom() + r.height() * 0.12), r.width() * 0.36, r.height() * 0.36);
            p.restore();
        } else if (recipe == QLatin1String("ring")) {
            p.setPen(QPen(m_pal(opt("color", "border")), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        } else if (recipe == QLatin1String("badge")) {
            // A market badge: a rounded plate with two letters; a button's badge shaded by state.
            p.setPen(Qt::NoPen);
            p.setBrush(states > 1 ? shade(m_pal, m_pal(opt("fill", "accent")), look) : m_pal(opt("fill", "accent")));
            p.drawRoundedRect(in, 2, 2);
            // Where this font is not installed Qt takes another one, so the badge's letters depend
            // on the machine that draws the skin.
            QFont font(QStringLiteral("WenQuanYi Micro Hei"));
            font.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.55)));
            font.setBold(true);
            p.setFont(font);
            p.setPen(m_pal(QStringLiteral("white")));
            p.drawText(r, Qt::AlignCenter, opt("text", ""));
        } else if (recipe == QLatin1String("signal")) {
            // Four rising bars; "level" of them lit.
            const int level = m_opt.value(QLatin1String("level")).toInt();
            const qreal w = r.width() / 5.0;
            for (int i = 0; i < 4; ++i) {
                // The bars are 30, 50, 70 and 90 % high. Level 2 lights the two shortest; without
                // a level none is lit.
                const qreal h = r.height() * (0.3 + 0.2 * i);
                const QRectF bar(r.left() + w * (i + 0.5), r.bottom() - h, w * 0.7, h);
                p.fillRect(bar, i < level ? m_pal(QStringLiteral("fall")) : m_pal(QStringLiteral("text_disabled")));
            }
        } else if (recipe == QLatin1String("banner")) {
            drawBanner(p, r);
        } else if (recipe == QLatin1String("order_side")) {
            drawOrderSide(p, in, look);
        } else if (recipe == QLatin1String("band")) {
            p.fillRect(r, m_pal(opt("fill", "raised")));
            p.setPen(m_pal(QStringLiteral("border")));
            if (m_opt.value(QLatin1String("outline")).toBool()) {
                // A frame all round: a window of its own on the panels behind it.
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setBrush(Qt::NoBrush);
                // Without antialiasing Qt draws a rectangle's right and bottom lines one pixel
                // beyond its size, so the size is cut by one to keep them within the image.
                p.drawRect(r.adjusted(0, 0, -1, -1));
            } else {
                p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
            }
        } else if (recipe == QLatin1String("grip")) {
            // A row of dots ending at the image's first cut: the nine-grid keeps them at their
            // size and stretches the transparent column after them across the header band.
            p.setPen(Qt::NoPen);
            p.setBrush(m_pal(opt("color", "text_dim")));
            const qreal y = r.top() + r.height() / 2.0;
            for (int i = 0; i < 6; ++i) {
                // Fixed pixels again: the centres run from 96 to 118.5 and the last dot ends at
                // 119.7, so the first cut has to be at 120 or later, or the dots would be
                // stretched.
                p.drawEllipse(QPointF(r.left() + 96 + i * 4.5, y), 1.2, 1.2);
            }
        } else if (recipe == QLatin1String("window")) {
            drawWindow(p, r);
        } else if (recipe == QLatin1String("mask")) {
            // A translucent black that does not come from the palette, so it dims alike in all
            // themes; just the dashed frame takes the accent.
            p.fillRect(r, QColor(0, 0, 0, 110));
            p.setPen(QPen(m_pal(QStringLiteral("accent")), 2, Qt::DashLine));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        } else if (recipe == QLatin1String("tip")) {
            p.setPen(m_pal(QStringLiteral("border")));
            p.setBrush(m_pal(QStringLiteral("raised")));
            p.drawRoundedRect(in, 3, 3);
        } else if (recipe == QLatin1String("groove")) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_pal(opt("fill", "raised")));
            // Half of the shorter side rounds the ends fully, whether the groove lies or stands;
            // the 0.5 makes up for the inset of the rectangle.
            const qreal radius = std::min(r.width(), r.height()) / 2.0 - 0.5;
            p.drawRoundedRect(in, radius, radius);
        } else if (recipe == QLatin1String("mark")) {
            // The product's mark: a rising line on a rounded plate.
            p.setPen(Qt::NoPen);
            p.setBrush(m_pal(opt("fill", "accent")));
            p.drawRoundedRect(in, r.height() * 0.18, r.height() * 0.18);
            const QRectF c = r.adjusted(r.width() * 0.18, r.height() * 0.25, -r.width() * 0.18, -r.height() * 0.25);
            QPolygonF line;
            line << QPointF(c.left(), c.bottom()) << QPointF(c.left() + c.width() * 0.35, c.top() + c.height() * 0.45)
                 << QPointF(c.left() + c.width() * 0.6, c.top() + c.height() * 0.7) << QPointF(c.right(), c.top());
            p.setPen(QPen(m_pal(QStringLiteral("white")), std::max(1.5, r.height() / 12), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.drawPolyline(line);
        } else if (recipe == QLatin1String("knob")) {
            p.setPen(QPen(m_pal(QStringLiteral("white")), 1.5));
            p.setBrush(m_pal(QStringLiteral("accent")));
            // The inset of one pixel leaves room for the outer half of the 1.5 pixel pen, which
            // would be cut off at the edge otherwise.
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        } else if (recipe == QLatin1String("bubble")) {
            QPainterPath path;
            // Leaves the lowest 5 pixels to the pointer, a triangle 8 wide whose tip touches the
            // image's bottom edge.
            const QRectF box = r.adjusted(0.5, 0.5, -0.5, -5.5);
            path.addRoundedRect(box, 3, 3);
            path.moveTo(box.center().x() - 4, box.bottom());
            path.lineTo(box.center().x(), r.bottom());
            path.lineTo(box.center().x() + 4, box.bottom());
            p.setPen(Qt::NoPen);
            p.setBrush(m_pal(QStringLiteral("accent_lo")));
            p.drawPath(path.simplified());
        } else if (recipe == QLatin1String("tab")) {
            // States as a button's: normal, hover, pressed, disabled (a quieter outline).
            const bool active = m_opt.value(QLatin1String("active")).toBool();
            const char* outline = look == Disabled ? "line" : look == Hover ? "accent_hi" : "border";
            p.setPen(m_pal(QLatin1String(outline)));
            p.setBrush(shade(m_pal, m_pal(active ? QStringLiteral("panel") : QStringLiteral("bg")), look));
            // Pushes the lower edge half a pixel out of the image, where it is cut off, so the tab
            // stays open towards what lies below it.
            p.drawRect(in.adjusted(0, 0, 0, 1));
            // The accent strip marks the active tab and is left out when the tab is disabled, even
            // if it is active.
            if (active && look != Disabled) {
                p.fillRect(QRectF(r.left(), r.top(), r.width(), 2), m_pal(QStringLiteral("accent")));
            }
        } else if (recipe == QLatin1String("line")) {
            p.setRenderHint(QPainter::Antialiasing, false);
            const int y = static_cast<int>(r.top() + r.height() / 2);
            p.fillRect(QRectF(r.left(), y - (r.height() > 2 ? 0 : 1), r.width(), 1), m_pal(QStringLiteral("border")));
            if (r.height() > 1) {
                p.fillRect(QRectF(r.left(), y + (r.height() > 2 ? 1 : 0), r.width(), 1), m_pal(QStringLiteral("line")));
            }
        } else if (recipe == QLatin1String("check") || recipe == QLatin1String("radio")) {
            // These recipes take their look from the "look" option and not from the strip's state,
            // so each state of a check box is described as an image of its own.
            drawIndicator(p, recipe == QLatin1String("radio"), r, lookOf(opt("look", "normal")));
        }
    }

private:
    // The login banner: a deep gradient with a faint grid, a rising line over a few candles and
    // the product's name.
    void drawBanner(QPainter& p, const QRectF& r) const
    {
        QLinearGradient gradient(r.topLeft(), r.bottomRight());
        gradient.setColorAt(0, m_pal(QStringLiteral("accent_lo")));
        gradient.setColorAt(1, m_pal(QStringLiteral("accent_dark")));
        p.fillRect(r, gradient);
        QColor grid = m_pal(QStringLiteral("white"));
        grid.setAlpha(22);
        p.setPen(QPen(grid, 1));
        // The lines are 40 pixels apart whatever the banner's size, and the first one keeps clear
        // of the top edge.
        for (qreal y = r.top() + 40; y < r.bottom(); y += 40) {
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        const QRectF chart = r.adjusted(r.width() * 0.1, r.height() * 0.45, -r.width() * 0.1, -r.height() * 0.2);
        // Closing values as shares of the chart's height. Each candle opens at the close before
        // it: the second runs from 0.30 to 0.42, which is 12 pixels on a chart 100 high. The first
        // has no predecessor and opens at 0.2.
        const qreal closes[] = {0.30, 0.42, 0.36, 0.55, 0.50, 0.68, 0.62, 0.80, 0.90};
        const int n = static_cast<int>(std::size(closes));
        const qreal step = chart.width() / n;
        QColor candle = m_pal(QStringLiteral("white"));
        candle.setAlpha(70);
        QPolygonF line;
        for (int i = 0; i < n; ++i) {
            const qreal x = chart.left() + step * (i + 0.5);
            const qreal y = chart.bottom() - chart.height() * closes[i];
            const qreal open = chart.bottom() - chart.height() * (i == 0 ? 0.2 : closes[i - 1]);
            // y grows downwards, so the smaller value is the candle's top whether it rises or
            // falls. The minimum of 2 pixels keeps a candle visible when open and close nearly
            // meet.
            p.fillRect(QRectF(x - step * 0.2, std::min(open, y), step * 0.4, std::max(2.0, std::abs(open - y))), candle);
            line << QPointF(x, y - 12);
        }
        p.setPen(QPen(m_pal(QStringLiteral("white")), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        // The size follows the banner, 20 pixels at a height of 280.
        font.setPixelSize(static_cast<int>(r.height() / 14));
        font.setBold(true);
        p.setFont(font);
        p.setPen(m_pal(QStringLiteral("white")));
        p.drawText(r.adjusted(r.width() * 0.1, r.height() * 0.12, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Norva Pylon"));
    }

    // One half of the one-click order pad: rounded on its outer side, square at the seam, with a
    // band of the side's colour (sell falls, buy rises) along the outer edge.
    void drawOrderSide(QPainter& p, const QRectF& in, Look look) const
    {
        // Any "side" other than "sell" draws the buy half.
        const bool sell = opt("side", "sell") == QLatin1String("sell");
        QPainterPath outline;
        outline.addRoundedRect(in, 4, 4);
        QPainterPath seam;
        // A plain rectangle over the inner half, the right one for sell. United with the rounded
        // shape it fills the two corners at the seam and leaves the outer ones round.
        seam.addRect(QRectF(sell ? in.center().x() : in.left(), in.top(), in.width() / 2, in.height()));
        outline = outline.united(seam);
        p.setPen(QPen(look == Hover ? m_pal(QStringLiteral("accent_hi")) : m_pal(QStringLiteral("border")), 1));
        p.setBrush(shade(m_pal, m_pal(QStringLiteral("raised")), look));
        p.drawPath(outline);
        p.save();
        // Keeps the straight band within the rounded outer corners. The band is filled last, so it
        // also covers the outline at that edge.
        p.setClipPath(outline);
        const QColor side = m_pal(sell ? QStringLiteral("fall") : QStringLiteral("rise"));
        const qreal band = 4;
        // The side's colour stays the same when hovered or pressed, so the two halves can still be
        // told apart; only the disabled look fades it.
        p.fillRect(QRectF(sell ? in.left() : in.right() - band, in.top(), band, in.height()),
                   look == Disabled ? shade(m_pal, side, Disabled) : side);
        p.restore();
    }

    // Paints the shadow, the body and the title band in that order, each over the one before.
    // Without a margin there is no shadow and the body fills the image; without a title there is
    // no band.
    void drawWindow(QPainter& p, const QRectF& r) const
    {
        const int margin = m_opt.value(QLatin1String("margin")).toInt();
        const int title = m_opt.value(QLatin1String("title")).toInt();
        const QColor shadow = m_pal(QStringLiteral("shadow"));
        for (int i = margin; i > 0; --i) {
            QColor c = shadow;
            // The rings are stacked from the outside in, so the shadow grows darker towards the
            // body. With a margin of 8 the outermost has 1/9 * 0.35, about 4 % of the shadow
            // colour's alpha, and the innermost 8/9 * 0.35, about 31 %.
            c.setAlphaF(shadow.alphaF() * (1.0 - double(i) / (margin + 1)) * 0.35);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // The 2 pixels added to top and bottom move the shadow down, as if the light came from
            // above. The corner radius shrinks with the ring.
            p.drawRoundedRect(r.adjusted(margin - i, margin - i + 2, i - margin, i - margin + 2), i, i);
        }
        const QRectF body = r.adjusted(margin, margin, -margin, -margin);
        p.setPen(m_pal(QStringLiteral("border")));
        p.setBrush(m_pal(QStringLiteral("panel")));
        p.drawRect(body.adjusted(0.5, 0.5, -0.5, -0.5));
        if (title > 0) {
            // Starts inside the one pixel frame and is one pixel lower than the title's height, so
            // a title of 30 ends 30 pixels below the body's top. In a low image it stops at half
            // the body, so that some of the panel still shows.
            const QRectF band(body.left() + 1, body.top() + 1, body.width() - 2, std::min<qreal>(title, body.height() / 2) - 1);
            p.fillRect(band, m_pal(QStringLiteral("raised")));
            p.fillRect(QRectF(band.left(), band.top(), band.width(), 2), m_pal(QStringLiteral("accent")));
        }
    }

    // Draws a check box or, when round, a radio button. The outline and the mark share the accent
    // once the control is checked; unchecked, the outline's colour follows the look.
    void drawIndicator(QPainter& p, bool round, const QRectF& r, Look look) const
    {
        const bool checked = m_opt.value(QLatin1String("checked")).toBool();
        const QColor borders[] = {m_pal(QStringLiteral("text_dim")), m_pal(QStringLiteral("accent_hi")),
                                  m_pal(QStringLiteral("accent")), m_pal(QStringLiteral("text_disabled"))};
        // A disabled mark takes the grey of disabled text rather than the faded accent, so it
        // matches the caption beside it.
        const QColor accent = look == Disabled ? m_pal(QStringLiteral("text_disabled"))
                                               : shade(m_pal, m_pal(QStringLiteral("accent")), look);
        const QRectF box = r.adjusted(1, 1, -1, -1);
        p.setPen(QPen(checked ? accent : borders[look], 1.2));
        // A checked box is filled so that the white tick stands out; a radio button keeps its
        // plain ground, because its dot is drawn in the accent itself.
        p.setBrush(checked && !round ? accent : m_pal(look == Pressed ? QStringLiteral("raised") : QStringLiteral("panel")));
        if (round) {
            p.drawEllipse(box);
            if (checked) {
                p.setPen(Qt::NoPen);
                p.setBrush(accent);
                // An inset of 28 % on each side leaves a dot of 44 %, about 6 pixels in a ring of
                // 14.
                p.drawEllipse(box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28));
            }
        } else {
            p.drawRoundedRect(box, 2, 2);
            if (checked) {
                p.setPen(QPen(m_pal(QStringLiteral("white")), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath tick;
                tick.moveTo(box.left() + box.width() * 0.22, box.center().y());
                tick.lineTo(box.left() + box.width() * 0.42, box.bottom() - box.height() * 0.25);
                tick.lineTo(box.right() - box.width() * 0.2, box.top() + box.height() * 0.25);
                p.setBrush(Qt::NoBrush);
                p.drawPath(tick);
            }
        }
    }

    const Palette& m_pal;
    QJsonObject m_opt;
};

// Holds one run's input and writes the skin from it. main fills the fields by position, so their
// order matters. writeFonts and writeTheme don't depend on each other; both give false at the
// first file that can't be written, and files written until then stay.
struct Generator
{
    QJsonObject desc;
    QString out;
    bool probe = false;

    // The index is the key's place in sorted order: 0 gives 0,40,255 and 1 gives 67,191,253. From
    // 128 on the blue value is negative and the colour invalid, so the test skin has room for 128
    // colour keys.
    QColor probeColor(int index) const
    {
        // The blue channel alone keeps the first 128 keys apart.
        return QColor((index * 67) % 256, (index * 151 + 40) % 256, 255 - 2 * index);
    }

    // The red channel stays positive for up to 341 images.
    QColor probeImageColor(int index, int state) const
    {
        // Within an image the states differ in red alone, by steps of 60 that wrap at 256: image 0
        // has red 255, 59, 119 and 179. The added 768 keeps the sum from going negative, where %
        // would give a negative channel.
        return QColor((255 - 3 * index + 60 * state + 768) % 256, (index * 97) % 256, (index * 41 + 20) % 256);
    }

    // Writes the theme's colours, the customer file and the images and, for the real skin, the
    // style sheet. All of them draw on the one palette built here.
    bool writeTheme(const QString& theme, const QJsonObject& entry)
    {
        const Palette palette(entry.value(QLatin1String("palette")).toObject());
        const QString folder = out + QStringLiteral("/resource/theme/") + theme;
        const QJsonObject colors = desc.value(QLatin1String("colors")).toObject();
        // The sorted order decides the test skin's colours, so a new key shifts those of all the
        // keys after it.
        const QStringList keys = colors.keys();  // sorted
        const QByteArray colorXml =
            schemeXml(QStringLiteral("colorscheme"), theme, entry.value(QLatin1String("id")).toInt(), [&](QXmlStreamWriter& xml) {
                for (int i = 0; i < keys.size(); ++i) {
                    // A key's value is a palette expression, so it may be a role, a role with
                    // "@alpha" or a literal colour.
                    const QColor c = probe ? probeColor(i) : palette(colors.value(keys[i]).toString());
                    xml.writeStartElement(QStringLiteral("color"));
                    xml.writeAttribute(QStringLiteral("name"), keys[i]);
                    xml.writeCharacters(colorText(c));
                    xml.writeEndElement();
                }
            });
        bool ok = writeFile(folder + QStringLiteral("/color.xml"), colorXml);
        // Written anew on each run, so a customer file filled in by hand in the output folder
        // loses its entries.
        ok = ok && writeFile(folder + QStringLiteral("/customer_color.xml"),
                             schemeXml(QStringLiteral("colorscheme"), QStringLiteral("customer"), 0, [](QXmlStreamWriter&) {}));
        const QJsonObject images = desc.value(QLatin1String("images")).toObject();
        const QStringList names = images.keys();
        // The first image that fails ends the loop. The position j also serves as the image's
        // number for its probe colour.
        for (int j = 0; ok && j < names.size(); ++j) {
            ok = writeImage(folder, names[j], j, images.value(names[j]).toObject(), palette);
        }
        // The test skin comes without a style sheet; one already in the folder is left as it was.
        if (!probe) {
            ok = ok && writeFile(out + QStringLiteral("/qss/") + entry.value(QLatin1String("style_sheet")).toString(),
                                 styleSheet(palette).toUtf8());
        }
        return ok;
    }

    // Draws all states of one image side by side into a strip and saves it as a PNG file named
    // after its key. Three states of 24 by 20 make an image of 72 by 20.
    bool writeImage(const QString& folder, const QString& name, int index, const QJsonObject& entry, const Palette& palette)
    {
        const int states = entry.value(QLatin1String("states")).toInt(1);
        // The size is that of a single state. A missing size gives an image of 0 by 0, which can't
        // be saved, so the run ends with "cannot write".
        const QJsonArray size = entry.value(QLatin1String("size")).toArray();
        const int w = size.at(0).toInt();
        const int h = size.at(1).toInt();
        const QJsonArray cuts = entry.value(QLatin1String("cuts")).toArray();
        QImage image(w * states, h, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds whatever was in memory, so it has to be cleared before anything is
        // drawn over it.
        image.fill(Qt::transparent);
        QPainter p(&image);
        const Painter painter(palette, entry.value(QLatin1String("options")).toObject());
        for (int s = 0; s < states; ++s) {
            const QRect rect(s * w, 0, w, h);
            if (probe) {
                p.fillRect(rect, probeImageColor(index, s));
                // The first two cuts are columns, the last two rows: 4, 20, 5, 19 mark x 4 and 20
                // and y 5 and 19, again in each state. A cut at 0 or at the image's edge divides
                // nothing and gets no line, and a list of another length is ignored.
                if (cuts.size() == 4) {
                    for (int i = 0; i < 2; ++i) {
                        const int x = cuts.at(i).toInt();
                        const int y = cuts.at(2 + i).toInt();
                        if (x > 0 && x < w) {
                            p.fillRect(QRect(s * w + x, 0, 1, h), Qt::black);
                        }
                        if (y > 0 && y < h) {
                            p.fillRect(QRect(s * w, y, w, 1), Qt::black);
                        }
                    }
                }
                continue;
            }
            p.save();
            // Keeps shapes that reach over the edge, such as a tab's lower line or a window's
            // shadow, out of the neighbouring state. The save and restore around it also stop
            // pens, brushes and fonts from carrying over.
            p.setClipRect(rect);
            // Here the position in the strip becomes the look, so the strip's order is normal,
            // hover, pressed, disabled.
            painter.draw(p, entry.value(QLatin1String("recipe")).toString(), rect, states > 1 ? Look(s) : Normal, states);
            p.restore();
        }
        // The painter has to finish before the image is saved, or part of the drawing might not be
        // in it yet.
        p.end();
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        QDir().mkpath(folder);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        return true;
    }

    // The font and size schemes belong to no theme, so they are written once, and the same with or
    // without --probe.
    bool writeFonts()
    {
        const QString folder = out + QStringLiteral("/resource/font/default");
        const QString family = desc.value(QLatin1String("font_family")).toString();
        const QJsonObject fonts = desc.value(QLatin1String("fonts")).toObject();
        const QJsonObject sizes = desc.value(QLatin1String("sizes")).toObject();
        const QByteArray fontXml = schemeXml(QStringLiteral("fontscheme"), QStringLiteral("default"), 0, [&](QXmlStreamWriter& xml) {
            for (auto it = fonts.begin(); it != fonts.end(); ++it) {
                const QJsonObject font = it.value().toObject();
                xml.writeStartElement(QStringLiteral("font"));
                xml.writeAttribute(QStringLiteral("name"), it.key());
                xml.writeAttribute(QStringLiteral("family"), family);
                xml.writeAttribute(QStringLiteral("size"), QString::number(font.value(QLatin1String("size")).toInt()));
                // A font without a weight gets 50, whereas one without a size gets 0, so the size
                // has to be given.
                xml.writeAttribute(QStringLiteral("weight"), QString::number(font.value(QLatin1String("weight")).toInt(50)));
                xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("0"));
                xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("0"));
                xml.writeEndElement();
            }
        });
        const QByteArray sizeBytes = schemeXml(QStringLiteral("sizescheme"), QStringLiteral("default"), 0, [&](QXmlStreamWriter& xml) {
            for (auto it = sizes.begin(); it != sizes.end(); ++it) {
                xml.writeStartElement(QStringLiteral("size"));
                xml.writeAttribute(QStringLiteral("name"), it.key());
                // toInt takes whole numbers only: a size of 12.5 in the description is written as
                // 0.
                xml.writeCharacters(QString::number(it.value().toInt()));
                xml.writeEndElement();
            }
        });
        // The files are written in turn and the first failure skips the rest. As with the colours,
        // the customer files are emptied on each run.
        return writeFile(folder + QStringLiteral("/font.xml"), fontXml)
               && writeFile(folder + QStringLiteral("/customer_font.xml"),
                            schemeXml(QStringLiteral("fontscheme"), QStringLiteral("customer"), 0, [](QXmlStreamWriter&) {}))
               && writeFile(folder + QStringLiteral("/size.xml"), sizeBytes)
               && writeFile(folder + QStringLiteral("/customer_size.xml"),
                            schemeXml(QStringLiteral("sizescheme"), QStringLiteral("customer"), 0, [](QXmlStreamWriter&) {}));
    }

    // Fills a template in which %role% stands for a palette colour. The rules are the same for all
    // themes; only the colours differ.
    QString styleSheet(const Palette& pal) const
    {
        QString qss = QStringLiteral(
            // No font here: a style-sheet font would override the fonts widgets take from the skin.
            "QWidget { color: %text%; }\n"
            "QMainWindow, QDialog { background-color: %bg%; }\n"
            "QToolTip { background-color: %raised%; color: %text%; border: 1px solid %border%; padding: 4px; }\n"
            "QMenu { background-color: %panel%; border: 1px solid %border%; padding: 2px; }\n"
            "QMenu::item { padding: 4px 20px; }\n"
            "QMenu::item:selected { background-color: %select%; }\n"
            "QMenu::item:disabled { color: %text_disabled%; }\n"
            "QMenu::separator { height: 1px; background: %line%; margin: 2px 6px; }\n"
            "QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit, QTimeEdit {\n"
            "  background-color: %panel%; border: 1px solid %border%; border-radius: 2px; padding: 2px 6px;\n"
            "  selection-background-color: %accent%; selection-color: %white%; }\n"
            "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus {\n"
            "  border-color: %accent%; }\n"
            "QLineEdit:disabled, QComboBox:disabled { color: %text_disabled%; }\n"
            "QComboBox QAbstractItemView { background-color: %panel%; border: 1px solid %border%; selection-background-color: %select%; }\n"
            "QPushButton { background-color: %raised%; border: 1px solid %border%; border-radius: 3px; padding: 4px 12px; }\n"
            "QPushButton:hover { background-color: %raised_hi%; border-color: %accent_hi%; }\n"
            "QPushButton:pressed { background-color: %accent_dark%; }\n"
            "QPushButton:disabled { color: %text_disabled%; }\n"
            "QHeaderView::section { background-color: %panel%; color: %text_dim%; border: none;\n"
            "  border-right: 1px solid %line%; border-bottom: 1px solid %line%; padding: 2px 6px; }\n"
            "QTableView, QTreeView, QListView { background-color: %bg%; alternate-background-color: %panel%;\n"
            "  gridline-color: %line%; selection-background-color: %select%; selection-color: %text%; border: none; }\n"
            "QScrollBar:vertical { background: %panel%; width: 10px; margin: 0; }\n"
            "QScrollBar:horizontal { background: %panel%; height: 10px; margin: 0; }\n"
            "QScrollBar::handle { background: %border%; border-radius: 4px; min-height: 20px; min-width: 20px; }\n"
            "QScrollBar::handle:hover { background: %text_disabled%; }\n"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n"
            "QTabBar::tab { background-color: %bg%; color: %text_dim%; padding: 5px 12px; border-bottom: 2px solid %line%; }\n"
            "QTabBar::tab:selected { color: %text%; border-bottom-color: %accent%; }\n"
            "QTabBar::tab:hover { background-color: %raised%; }\n"
            "QCheckBox, QRadioButton { spacing: 6px; }\n"
            "QCheckBox:disabled, QRadioButton:disabled, QLabel:disabled { color: %text_disabled%; }\n"
            "QProgressBar { background-color: %raised%; border: none; border-radius: 3px; text-align: center; }\n"
            "QProgressBar::chunk { background-color: %accent%; border-radius: 3px; }\n"
            // The frame over the selected tab set of a dock window.
            "QWidget#vemt_qoralint_dockframewidget { background: transparent; border: 2px solid %accent%; }\n");
        // A role used in the template must be in this list too, or its %name% stays in the written
        // sheet. The order is free: the percent signs on both sides keep "%text%" from matching
        // inside "%text_dim%".
        for (const char* role : {"text_disabled", "text_dim", "text", "bg", "raised_hi", "raised", "border", "panel", "select",
                                 "line", "accent_hi", "accent_dark", "accent", "white"}) {
            qss.replace(QLatin1Char('%') + QLatin1String(role) + QLatin1Char('%'), cssColor(pal(QLatin1String(role))));
        }
        return qss;
    }
};

}  // namespace

// Gives 2 for missing arguments, 1 when the description can't be read or a file can't be written,
// and 0 when all went well, so a build step can stop on it.
int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when it is built.
    // The offscreen one needs no display, so the tool also runs on a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed although no window opens: drawing text into an image uses the font system that this
    // object sets up.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself, so three entries mean that both paths are there.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: skin_generator <skin.json> <output folder> [--probe]\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Also refuses valid JSON whose top level is an array, since the parts of the skin are looked
    // up by name.
    if (!document.isObject()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error.errorString()));
        return 1;
    }
    // The paths go by position, so --probe has to follow them; put first, it would be taken for
    // the description's path.
    Generator generator{document.object(), args[2], args.contains(QStringLiteral("--probe"))};
    const QJsonObject themes = generator.desc.value(QLatin1String("themes")).toObject();
    bool ok = generator.writeFonts();
    // Themes are written in the sorted order of their names, and the first failure ends the loop.
    // A description without themes writes just the fonts and sizes and still gives 0.
    for (auto it = themes.begin(); ok && it != themes.end(); ++it) {
        ok = generator.writeTheme(it.key(), it.value().toObject());
    }
    return ok ? 0 : 1;
}
