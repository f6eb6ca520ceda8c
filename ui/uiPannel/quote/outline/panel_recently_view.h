#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"

class QStackedLayout;
class CRecentlyViewed;

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::uicore {
class CTabBar;
}  // namespace norva::pylon::uicore
namespace norva::pylon::ui {
class CSelectWidget;
}  // namespace norva::pylon::ui

// The outline's "最近浏览" tab: one recently viewed list per market (全部, 港股, 美股, 期货, 期权,
// 外汇) under a tab bar like the watch-list tab's. Every message of its lists ends here. GUI thread.
class CPanelRecentlyView : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CPanelRecentlyView(QWidget* parent = nullptr);
    ~CPanelRecentlyView() override;

    void initUi();
    // To "全部" and then the list of its market: forex, futures, options, or the Hong Kong or US
    // stocks by exchange; other categories (indexes) to "全部" only.
    void addRecentlyViewed(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    // The stored entries again, in every list (the instrument tables changed).
    void reloadEntries();

    void settingDataChanged(int type, int value);
    void timerTick();
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // In stack order: markets 0 to 5.
    const std::vector<CRecentlyViewed*>& lists() const { return m_lists; }
    CRecentlyViewed* currentList() const;
    norva::pylon::uicore::CTabBar* tabBar() const { return m_pTabBar; }
    norva::pylon::ui::CSelectWidget* marketPopup() const { return m_pMarketPopup; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);

private:
    void showListTitled(const QString& title);

    norva::pylon::uicore::CTabBar* m_pTabBar = nullptr;
    QStackedLayout* m_pStack = nullptr;
    std::vector<CRecentlyViewed*> m_lists;
    norva::pylon::ui::CSelectWidget* m_pMarketPopup = nullptr;
    bool m_bForex = false;
};
