#pragma once

#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {
class CPushButton;
class CWidgetList;
}

namespace norva::pylon::ui {

// The strip at the trading widget's right edge with a button for each collapsed part (0 the
// account bar, 1 the order ticket, 2 the MT5 chart) and one that brings all back. Visible, 38 wide,
// only while a part button shows; its clicks climb on to the trading widget. GUI thread.
class CShrinkList : public uicore::CBaseBorderWidget
{
public:
    static constexpr int kRestoreAllId = 314;
    static constexpr int kAccountId = 315;
    static constexpr int kTradeControlId = 316;
    static constexpr int kChartId = 317;
    static constexpr int kWidth = 38;

    explicit CShrinkList(QWidget* parent = nullptr);

    // Items 0-2; another number only re-evaluates the strip's visibility.
    void setItemVisible(int item, bool visible);
    void updateVisibility();
    bool isItemVisible(int item) const;
    uicore::CPushButton* button(int id) const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    uicore::CWidgetList* m_pList;
    uicore::CPushButton* m_pRestoreAll;
    uicore::CPushButton* m_pAccount;
    uicore::CPushButton* m_pTradeControl;
    uicore::CPushButton* m_pChart;
};

}  // namespace norva::pylon::ui
