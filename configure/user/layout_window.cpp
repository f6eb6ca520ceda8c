/*
 * Copies a window together with its dock tree: the copy clones the tree and deletes that clone
 * itself, so it does not share its root with the source.
 */
#include "configure/user/layout_window.h"

namespace norva::pylon::user {

CLayoutWindow::CLayoutWindow(const CLayoutWindow& other)
    : isMain(other.isMain),
      screenId(other.screenId),
      maximized(other.maximized),
      rect(other.rect),
      root(other.root != nullptr ? other.root->clone() : nullptr)
{
}

CLayoutWindow& CLayoutWindow::operator=(const CLayoutWindow& other)
{
    if (this != &other) {
        // Cloned before the old root is deleted, so a clone that throws leaves this window
        // unchanged.
        uicore::ILayoutElement* copy = other.root != nullptr ? other.root->clone() : nullptr;
        delete root;
        root = copy;
        isMain = other.isMain;
        screenId = other.screenId;
        maximized = other.maximized;
        rect = other.rect;
    }
    return *this;
}

CLayoutWindow::~CLayoutWindow()
{
    delete root;
}

}  // namespace norva::pylon::user
