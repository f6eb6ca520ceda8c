#include "ui/uiDialog/settings/settings_buttons.h"

#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

uicore::CWidgetList* makeDialogButtonRow(QWidget* parent, uicore::CPushButton* buttons[3])
{
    auto* row = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, parent);
    row->setMargins(0, 0, 40, 0);
    row->setSpacing(20);
    row->setFixedHeight(24);
    buttons[0] = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, 102, 2, 4, 2, 4, row);
    buttons[0]->setTextColorKey("clr_dialog_ok_btn_color");
    buttons[0]->setDefault(true);
    buttons[1] = new uicore::CPushButton(QStringLiteral("bg_button_white"), 3, 103, 2, 4, 2, 4, row);
    buttons[1]->setTextColorKey("clr_default");
    buttons[2] = new uicore::CPushButton(QStringLiteral("bg_button_gray"), 3, 104, 2, 4, 2, 4, row);
    buttons[2]->setTextColorKey("clr_dialog_apply_btn_color");
    row->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setFixedSize(60, 24);
        buttons[i]->setFontKey("fnt_12");
        row->addWidget(buttons[i], 1);
    }
    return row;
}

void remeasure(std::initializer_list<QWidget*> widgets, std::initializer_list<uicore::CWidgetList*> lists)
{
    for (QWidget* widget : widgets) {
        widget->adjustSize();
    }
    for (uicore::CWidgetList* list : lists) {
        list->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
    }
}

}  // namespace norva::pylon::ui
