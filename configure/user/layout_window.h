#pragma once

#include <QRect>

#include "configure/user/layout_element.h"

namespace norva::pylon::user {

// One top-level window of a stored layout; owns its dock tree. GUI thread.
class CLayoutWindow
{
public:
    CLayoutWindow() = default;
    CLayoutWindow(const CLayoutWindow& other);
    CLayoutWindow& operator=(const CLayoutWindow& other);
    virtual ~CLayoutWindow();

    bool isMain = true;
    int screenId = 0;
    bool maximized = true;
    QRect rect;
    uicore::ILayoutElement* root = nullptr;  // owned
};

}  // namespace norva::pylon::user
