#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace norva::pylon::uicore {

// The text elided by the font's metrics when its advance is wider than the width, else unchanged.
QString elideText(const QString& text, const QFont& font, int width, Qt::TextElideMode mode = Qt::ElideRight);
// True when the width is at least the text's advance.
bool textFits(const QString& text, const QFont& font, int width);

// The position moved so that a window of the size lies in the available geometry of the screen
// with that index (the right and bottom sides last; INT_MAX turns a side's clamp off).
QPoint clampToScreen(const QPoint& position, int screenIndex, int width, int height);
// The same on the screen that shows the reference widget, with the popup's size; a null popup
// clamps only the left and top sides.
QPoint fitPopupToScreen(const QPoint& position, const QWidget* reference, const QWidget* popup);
// A rectangle of the size centred in the outer one (integer halves).
QRect centeredRect(const QRect& outer, int width, int height);
// Floats a panel as a frameless tool window where it stands, or clears its window flags for the caller
// to dock it again (a floating one is hidden for the caller's setParent). Nothing for null.
void makeFloatingWindow(QWidget* widget, bool floating);

}  // namespace norva::pylon::uicore
