#include "core/UiCore/Widgets/push_button_group.h"

#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

CPushButtonGroup::CPushButtonGroup(int orientation, int spacing, QWidget* parent) : CWidgetList(orientation, parent)
{
    setMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

void CPushButtonGroup::addButton(CPushButton* button, bool stretch)
{
    if (button == nullptr) {
        return;
    }
    button->setCheckMode(CPushButton::CheckLatch);
    if (stretch) {
        addStretchWidget(button, 1, 3, false);
    } else {
        addWidget(button, 3, false);
    }
}

CPushButton* CPushButtonGroup::buttonAt(int index) const
{
    return qobject_cast<CPushButton*>(widgetAt(index));
}

void CPushButtonGroup::setCheckedId(int id)
{
    for (int i = 0; i < count(); ++i) {
        if (CPushButton* button = buttonAt(i)) {
            button->setChecked(button->id() == id);
            if (button->id() == id) {
                button->raise();
            }
        }
    }
}

bool CPushButtonGroup::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CWidgetList::handleMsg(code, w, l, text, data);
    }
    for (int i = 0; i < count(); ++i) {
        CPushButton* button = buttonAt(i);
        if (button == nullptr) {
            continue;
        }
        if (static_cast<std::uint32_t>(button->id()) != w) {
            button->setChecked(false);
        }
        // Only one of our own buttons is raised: the pointer may be anything a child sent.
        if (data != nullptr && data == static_cast<void*>(static_cast<QObject*>(button))) {
            button->raise();
        }
    }
    return false;
}

}  // namespace norva::pylon::uicore
