/*
 * Builds a column of checkable buttons beside a one-pixel divider and keeps a map from item id to
 * button. Text, visibility and lookup calls go through that map, while selection is handed to the
 * button group and read back from the buttons' own checked state. Adding an item or changing its
 * visibility ends with a relayout of the group.
 */
#include "ui/uiDialog/settings/settings_sidebar.h"

#include <QCoreApplication>
#include <QHideEvent>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"

namespace norva::pylon::ui {

CSidebar::CSidebar(QWidget* parent) : CBaseWidget(QStringLiteral("common_sidebar"), false, parent)
{
    m_pRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    m_pRow->setMargins(0, 0, 0, 0);
    m_pRow->setSpacing(0);
    m_pGroup = new uicore::CPushButtonGroup(uicore::CWidgetList::Vertical, 0, m_pRow);
    m_pDivider = new uicore::CImageWidget(QStringLiteral("norva_line_ver"), 0, 2, 1, 2, m_pRow);
    m_pDivider->setFixedWidth(1);
    m_pRow->addStretchWidget(m_pGroup, 1, 3);
    m_pRow->addWidget(m_pDivider, 3);
    setContentWidget(m_pRow);
}

void CSidebar::addItem(int id, const QString& text)
{
    auto* button = new uicore::CPushButton(QStringLiteral("norva_bg_item"), 3, id, 4, 6, 0, 34, m_pGroup);
    // Pins both dimensions; the width limits are lifted again below, so only the height of 32
    // stays fixed.
    button->setFixedSize(98, 32);
    button->setFontKey("fnt_14");
    button->setTextColorKeys("clr_default", "clr_text_hover_color", "clr_text_press_color", "");
    button->setTextMargins(0, 0, 13, 0);
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);
    m_pGroup->addButton(button, false);
    // The group lays its buttons at their own height across its width.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    // Ids must be unique: a repeated id would point the map at the new button while the old one
    // stayed in the group.
    m_items[id] = button;
    m_pGroup->relayout();
}

void CSidebar::setCurrentItem(int id)
{
    m_pGroup->setCheckedId(id);
}

void CSidebar::setItemText(int id, const QString& text)
{
    if (uicore::CPushButton* button = item(id)) {
        button->setText(text);
    }
}

void CSidebar::setItemVisible(int id, bool visible)
{
    uicore::CPushButton* button = item(id);
    if (button == nullptr) {
        return;
    }
    // Must be read before setVisible. It is also false while a parent is hidden, so the event
    // below is sent then too.
    const bool wasShown = button->isVisible();
    button->setVisible(visible);
    if (!visible && !wasShown) {
        // Qt tells nobody of a hide before the first show; the group must still close the gap.
        QHideEvent hidden;
        QCoreApplication::sendEvent(button, &hidden);
    }
    m_pGroup->relayout();
}

uicore::CPushButton* CSidebar::item(int id) const
{
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second : nullptr;
}

int CSidebar::currentItem() const
{
    for (const auto& [id, button] : m_items) {
        if (button->isChecked()) {
            return id;
        }
    }
    return -1;
}

bool CSidebar::isItem(const void* data) const
{
    for (const auto& entry : m_items) {
        // Compared as QObject addresses, since a base subobject may sit at another address than
        // the button itself; pass a pointer that was converted from QObject*.
        if (data == static_cast<const void*>(static_cast<QObject*>(entry.second))) {
            return true;
        }
    }
    return false;
}

}  // namespace norva::pylon::ui
