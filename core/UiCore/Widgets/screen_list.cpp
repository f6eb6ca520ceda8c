#include "core/UiCore/Widgets/screen_list.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <cstdlib>

namespace norva::pylon::uicore {

int CQtScreenList::count() const
{
    return QGuiApplication::screens().size();
}

QRect CQtScreenList::availableGeometry(int index) const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = index >= 0 && index < screens.size() ? screens[index] : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect CFixedScreenList::availableGeometry(int index) const
{
    if (index < 0 || index >= m_screens.size()) {
        index = m_nPrimary;
    }
    return index >= 0 && index < m_screens.size() ? m_screens[index] : QRect();
}

namespace {

std::shared_ptr<const IScreenList>& screensSlot()
{
    static std::shared_ptr<const IScreenList> screens;
    return screens;
}

long long area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

}  // namespace

const IScreenList& windowScreens()
{
    static const CQtScreenList qtScreens;
    const std::shared_ptr<const IScreenList>& replaced = screensSlot();
    return replaced ? *replaced : qtScreens;
}

void setWindowScreens(std::shared_ptr<const IScreenList> screens)
{
    screensSlot() = std::move(screens);
}

ScreenFit confirmRectInScreen(const IScreenList& screens, const QRect& r)
{
    QRect best;
    long long bestArea = 0;
    int bestIndex = -1;
    for (int i = -1; i < screens.count(); ++i) {
        const QRect available = screens.availableGeometry(i);
        if (available.contains(r)) {
            return {r, i};
        }
        const long long overlap = area(available.intersected(r));
        if (i == -1 || overlap > bestArea) {
            best = available;
            bestArea = overlap;
            bestIndex = i;
        }
    }
    const int width = qMin(r.width(), best.width());
    const int height = qMin(r.height(), best.height());
    return {QRect(best.x() + (best.width() - width) / 2, best.y() + (best.height() - height) / 2, width, height),
            bestIndex};
}

int clampScreenIndex(const IScreenList& screens, int index)
{
    return qBound(-1, index, screens.count() - 1);
}

int screenHoldingMost(const IScreenList& screens, const QRect& r)
{
    int found = -1;
    long long most = 0;
    for (int i = 0; i < screens.count(); ++i) {
        const long long overlap = area(screens.availableGeometry(i).intersected(r));
        if (overlap > most) {
            most = overlap;
            found = i;
        }
    }
    return found;
}

QRect placeFloatingRect(const IScreenList& screens, const QRect& r, const QPoint& point)
{
    QRect available = screens.availableGeometry(-1);
    for (int i = 0; i < screens.count(); ++i) {
        if (screens.availableGeometry(i).contains(point)) {
            available = screens.availableGeometry(i);
            break;
        }
    }
    if (available.isEmpty()) {
        return r;
    }
    const int width = qMin(r.width(), available.width() * 2 / 3);
    const int height = qMin(r.height(), available.height() * 2 / 3);
    const int x = qBound(available.left(), r.x(), available.left() + available.width() - width);
    const int y = qBound(available.top(), r.y(), available.top() + available.height() - height);
    return QRect(x, y, width, height);
}

MaximizePlan planMaximize(const IScreenList& screens, int s, bool maximised, const QRect& current,
                          const QRect& recordedNormal)
{
    const QRect available = screens.availableGeometry(clampScreenIndex(screens, s));
    MaximizePlan plan;
    if (recordedNormal.isEmpty()) {
        plan.normalGeometry = QRect(available.x() + (available.width() - 1500) / 2,
                                    available.y() + (available.height() - 965) / 2, 1500, 965);
    } else {
        // A second maximise must not record the maximised rectangle as the one to restore.
        plan.normalGeometry = maximised ? recordedNormal : current;
    }
    const ScreenFit fit = confirmRectInScreen(screens, available);
    plan.geometry = fit.rect;
    plan.screen = fit.screen;
    return plan;
}

QPoint snapToScreenTop(const IScreenList& screens, const QPoint& release, const QPoint& offset, const QPoint& position)
{
    QPoint result = position;
    if (screens.count() <= 0) {
        return result;
    }
    int topmost = 0;
    int nearest = 0;
    for (int i = 1; i < screens.count(); ++i) {
        if (screens.availableGeometry(i).top() < screens.availableGeometry(topmost).top()) {
            topmost = i;
        }
        if (std::abs(screens.availableGeometry(i).top() - release.y()) <
            std::abs(screens.availableGeometry(nearest).top() - release.y())) {
            nearest = i;
        }
    }
    const int highest = screens.availableGeometry(topmost).top();
    if (release.y() - 10 < highest) {
        result = QPoint(release.x() - offset.x(), highest);
    }
    for (int i = 0; i < screens.count(); ++i) {
        const int top = screens.availableGeometry(i).top();
        if (top - 40 < release.y() && release.y() < top) {
            result = QPoint(release.x() - offset.x(), screens.availableGeometry(nearest).top());
            break;
        }
    }
    return result;
}

}  // namespace norva::pylon::uicore
