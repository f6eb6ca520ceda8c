#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Widgets/base_widget.h"

class QStackedLayout;
class CMiniUserPick;

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::datacenter {
class CCustomCode;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CPushButton;
class CTabBar;
}  // namespace norva::pylon::uicore
namespace norva::pylon::ui {
class CSelectWidget;
}  // namespace norva::pylon::ui

// The outline's "自选" tab: one mini watch-list per market (全部, 港股, 美股, 期货, 期权 and, with
// forex shown, 外汇) under a tab bar whose first tab picks the market through a popup, and the
// clean button that removes watch-list entries whose instrument no longer exists. GUI thread.
class CPanelOption : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    // Asks the user whether to remove the listed stale entries ("EXCH_code", one a line); true for
    // "确定". The message box unless set (tests answer themselves).
    using CleanQuestion = std::function<bool(QWidget* parent, const QStringList& entries)>;
    static void setCleanQuestion(CleanQuestion question);

    explicit CPanelOption(QWidget* parent = nullptr);
    ~CPanelOption() override;

    void initUi();
    // The watch-list records again, in every list.
    void reloadNames();
    // Asks and then removes the watch-list entries the instrument tables do not know; nothing
    // before the tables were loaded.
    void cleanInvalidCodes();
    // The stale entries: the watch-list records whose instrument the tables lack.
    std::vector<std::shared_ptr<norva::pylon::datacenter::CCustomCode>> invalidCodes() const;
    // The removal request of a stale record: exchange, code and the category its market tab names.
    static norva::common::InstrumentInfo removalInstrument(const norva::pylon::datacenter::CCustomCode& record);

    void settingDataChanged(int type, int value);
    void timerTick();
    void updateSkin() override;
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    const std::vector<CMiniUserPick*>& lists() const { return m_lists; }
    CMiniUserPick* currentList() const;
    norva::pylon::uicore::CTabBar* tabBar() const { return m_pTabBar; }
    norva::pylon::ui::CSelectWidget* marketPopup() const { return m_pMarketPopup; }
    norva::pylon::ui::CSelectWidget* cleanPopup() const { return m_pCleanPopup; }
    norva::pylon::uicore::CPushButton* cleanButton() const { return m_pCleanButton; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);

private:
    void showListTitled(const QString& title);
    void placePopup(QWidget* popup, int anchorWidth, int popupWidth);

    norva::pylon::uicore::CTabBar* m_pTabBar = nullptr;
    QStackedLayout* m_pStack = nullptr;
    std::vector<CMiniUserPick*> m_lists;
    norva::pylon::ui::CSelectWidget* m_pMarketPopup = nullptr;
    norva::pylon::ui::CSelectWidget* m_pCleanPopup = nullptr;
    norva::pylon::uicore::CPushButton* m_pCleanButton = nullptr;
    bool m_bForex = false;
};
