#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

#include <memory>

namespace norva::pylon::uicore {

// The screens as the window code counts them: index -1 is the primary screen, 0 .. count - 1 the
// screens in the system's order (so the primary appears twice). Only available geometries matter.
class IScreenList
{
public:
    virtual ~IScreenList() = default;
    virtual int count() const = 0;
    // An index outside -1 .. count - 1 gives the primary screen's.
    virtual QRect availableGeometry(int index) const = 0;
};

// The application's screens (QGuiApplication::screens()).
class CQtScreenList : public IScreenList
{
public:
    int count() const override;
    QRect availableGeometry(int index) const override;
};

// A fixed list, for tests and tools.
class CFixedScreenList : public IScreenList
{
public:
    CFixedScreenList(QVector<QRect> screens, int primary) : m_screens(std::move(screens)), m_nPrimary(primary) {}
    int count() const override { return m_screens.size(); }
    QRect availableGeometry(int index) const override;

private:
    QVector<QRect> m_screens;
    int m_nPrimary;
};

// The list the windows use: the Qt one unless replaced. GUI thread.
const IScreenList& windowScreens();
void setWindowScreens(std::shared_ptr<const IScreenList> screens);  // null restores the Qt one

struct ScreenFit
{
    QRect rect;
    int screen = -1;
};

// r unchanged on the first screen that holds it whole; otherwise r shrunk to the screen it
// overlaps most (the primary when it overlaps none) and centred there.
ScreenFit confirmRectInScreen(const IScreenList& screens, const QRect& r);

int clampScreenIndex(const IScreenList& screens, int index);

// The screen index (0 ..) whose available area holds most of r, -1 when none meets it.
int screenHoldingMost(const IScreenList& screens, const QRect& r);

// Where a dock element floated into a window of its own goes: r (the element's global rectangle)
// at most two thirds of the available area of the screen holding point (the drop point; the
// primary screen when none does) wide and high, moved as little as needed to lie inside it.
QRect placeFloatingRect(const IScreenList& screens, const QRect& r, const QPoint& point);

// A frameless window's maximise on screen s: the geometry to restore later and the one to take.
struct MaximizePlan
{
    QRect normalGeometry;
    QRect geometry;
    int screen = -1;
};
// The normal geometry is recorded only while the window is not maximised; a window that never
// had one gets 1500 x 965 centred on the screen.
MaximizePlan planMaximize(const IScreenList& screens, int s, bool maximised, const QRect& current,
                          const QRect& recordedNormal);

// Where a released title bar snaps to: the window's new top-left, or the same position when no
// screen top is near. release is the global release point, offset the press offset.
QPoint snapToScreenTop(const IScreenList& screens, const QPoint& release, const QPoint& offset, const QPoint& position);

}  // namespace norva::pylon::uicore
