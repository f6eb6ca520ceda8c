#include "core/UiCore/Widgets/widget_geometry.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace norva::pylon::uicore {

namespace {

QPoint clampInto(const QRect& area, QPoint position, int width, int height)
{
    position.setX(std::max(position.x(), area.left()));
    position.setY(std::max(position.y(), area.top()));
    if (width != INT_MAX) {
        position.setX(std::min(position.x(), area.right() + 1 - width));
    }
    if (height != INT_MAX) {
        position.setY(std::min(position.y(), area.bottom() + 1 - height));
    }
    return position;
}

}  // namespace

QString elideText(const QString& text, const QFont& font, int width, Qt::TextElideMode mode)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) > width ? metrics.elidedText(text, mode, width) : text;
}

bool textFits(const QString& text, const QFont& font, int width)
{
    return width >= QFontMetrics(font).horizontalAdvance(text);
}

QPoint clampToScreen(const QPoint& position, int screenIndex, int width, int height)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screenIndex < 0 || screenIndex >= screens.size()) {
        return position;
    }
    return clampInto(screens[screenIndex]->availableGeometry(), position, width, height);
}

QPoint fitPopupToScreen(const QPoint& position, const QWidget* reference, const QWidget* popup)
{
    const QScreen* screen = reference != nullptr ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return position;
    }
    return clampInto(screen->availableGeometry(), position, popup != nullptr ? popup->width() : INT_MAX,
                     popup != nullptr ? popup->height() : INT_MAX);
}

QRect centeredRect(const QRect& outer, int width, int height)
{
    return QRect(outer.left() + (outer.width() - width) / 2, outer.top() + (outer.height() - height) / 2, width, height);
}

void makeFloatingWindow(QWidget* widget, bool floating)
{
    if (widget == nullptr) {
        return;
    }
    const QPoint global = widget->mapToGlobal(QPoint(0, 0));
    widget->setAttribute(Qt::WA_TranslucentBackground, floating);
    if (floating) {
        widget->setParent(nullptr);
        // A tool window: no task-bar entry flickers in while it follows the cursor.
        widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        widget->move(global);
        widget->show();
        widget->raise();
    } else if (widget->parentWidget() != nullptr) {
        widget->setWindowFlags(Qt::WindowFlags());
    } else {
        // A widget without parent stays a window whatever its flags, and new flags would give it
        // a window handle that outlives the caller's setParent and puts its coordinates where the
        // float was. The caller's setParent makes it a child and lets its native window go.
        widget->hide();
    }
}

}  // namespace norva::pylon::uicore
