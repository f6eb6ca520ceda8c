/*
 * Runs a floating list of text labels, where one click picks an item. Labels and their check flags
 * sit in two parallel vectors, and each change of flags or color keys ends in refreshColors, which
 * pushes the matching color to the labels. A label's click arrives in handleMsg, which moves the
 * check, closes the popup and then notifies the owner with the code set beforehand.
 */
#include "ui/uiPannel/quote/select_widget.h"

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::ui {

namespace {

constexpr std::uint32_t kLabelClicked = 209;
constexpr int kVertical = 2;
constexpr int kFill = 3;

}  // namespace

CSelectWidget::CSelectWidget(const char* backgroundKey, QWidget* parent) : CFloatWidget(backgroundKey, parent)
{
    m_pList = new uicore::CWidgetList(kVertical, this);
    m_pList->setSpacing(0);
    m_pList->setMargins(0, 9, 0, 9);
    m_pList->setGeometry(rect());
}

CSelectWidget::~CSelectWidget() = default;

// Both vectors grow together, so one index always addresses a label and its flag; a new item
// starts unchecked.
void CSelectWidget::addItem(int id, const QString& text)
{
    auto* label = new uicore::CLabel(id, this);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->resize(m_itemSize);
    label->setFontKey(m_fontKey.constData());
    label->setColorKey(m_normalKey.constData());
    m_items.push_back(label);
    m_checked.push_back(false);
    m_pList->addStretchWidget(label, 1, kFill, true);
    refreshColors();
}

// Leaves the other flags alone, so several items can be checked at once; currentId then reports
// the one added first. An unknown id changes nothing.
void CSelectWidget::setItemChecked(int id, bool checked)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->id() == id) {
            m_checked[i] = checked;
            break;
        }
    }
    refreshColors();
}

void CSelectWidget::setItemText(int id, const QString& text)
{
    for (uicore::CLabel* item : m_items) {
        if (item->id() == id) {
            item->setText(text);
            return;
        }
    }
}

int CSelectWidget::currentId() const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_checked[i]) {
            return m_items[i]->id();
        }
    }
    return -1;
}

bool CSelectWidget::isItemChecked(int id) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->id() == id) {
            return m_checked[i];
        }
    }
    return false;
}

// The labels hold pointers into these arrays, so refreshColors must follow the assignment to hand
// them the new buffers.
void CSelectWidget::setColorKeys(const QString& normal, const QString& checked)
{
    m_normalKey = normal.toUtf8();
    m_checkedKey = checked.toUtf8();
    refreshColors();
}

void CSelectWidget::setFontKey(const QString& key)
{
    m_fontKey = key.toUtf8();
    refreshColors();
}

void CSelectWidget::refreshColors()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->setColorKey(m_checked[i] ? m_checkedKey.constData() : m_normalKey.constData());
    }
    update();
}

bool CSelectWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != kLabelClicked) {
        return CFloatWidget::handleMsg(code, w, l, std::move(text), data);
    }
    // For a label's click, w carries its id. With items 1, 2, 3 and w = 2, the flags become false,
    // true, false.
    const int id = static_cast<int>(w);
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_checked[i] = m_items[i]->id() == id;
        if (m_checked[i]) {
            m_strSelectedText = m_items[i]->text();
        }
    }
    refreshColors();
    close();
    // Sent last, so an owner that calls currentId in response already sees the new choice.
    deliverMsg(static_cast<std::uint32_t>(m_nNotifyCode), 0, static_cast<std::uint32_t>(id), m_strSelectedText,
               nullptr);
    return true;
}

void CSelectWidget::leaveEvent(QEvent* event)
{
    CFloatWidget::leaveEvent(event);
    close();
}

void CSelectWidget::resizeEvent(QResizeEvent* event)
{
    CFloatWidget::resizeEvent(event);
    m_pList->setGeometry(rect());
}

}  // namespace norva::pylon::ui
