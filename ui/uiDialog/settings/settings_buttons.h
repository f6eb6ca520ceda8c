#pragma once

#include <initializer_list>

namespace norva::pylon::uicore {
class CPushButton;
class CWidgetList;
}  // namespace norva::pylon::uicore

class QWidget;

namespace norva::pylon::ui {

// The settings pages' row of "确定" (102), "取消" (103) and "应用" (104), right-aligned with
// spacing 20 and a right margin of 40; the buttons go into buttons[0..2]. Texts are the caller's.
uicore::CWidgetList* makeDialogButtonRow(QWidget* parent, uicore::CPushButton* buttons[3]);

// After texts changed: every widget of the lists at the size its text needs, the lists laid out
// anew (they keep the extents their items had when added).
void remeasure(std::initializer_list<QWidget*> widgets, std::initializer_list<uicore::CWidgetList*> lists);

}  // namespace norva::pylon::ui
