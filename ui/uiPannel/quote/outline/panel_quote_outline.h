#pragma once

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "datacenter/data_sub.h"

namespace norva::common {
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::datacenter {
class CGuiRecordRelay;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CStandardTabControl;
}  // namespace norva::pylon::uicore

class CPanelOption;
class CPanelRecentlyView;

// The "customerCode" panel: the user's watch-list ("自选", one mini watch-list per market) and the
// recently viewed instruments ("最近浏览", one list per market). An instrument chosen in any list
// goes to the owner through sigDataChange; every instrument chosen elsewhere in the group (or
// given to addRecentlyViewed by the trade panel, which embeds one 252 px wide) is filed into the
// recently viewed lists. The owner's once-a-second timerTick keeps the lists' quote
// subscriptions to the rows on screen. GUI thread.
class CPanelQuoteOutline : public norva::pylon::ui::ITradeDockableWidget
{
    Q_OBJECT

public:
    explicit CPanelQuoteOutline(int constructionNumber, QWidget* parent = nullptr);
    ~CPanelQuoteOutline() override;

    // Files the instrument into the recently viewed lists; an empty pointer is ignored.
    void addRecentlyViewed(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }
    // Seeds the recently viewed lists once from the watch-list.
    void refresh() override;
    void onTimerTick(int timerId) override;
    void timerTick(int timerId) { onTimerTick(timerId); }
    void updateSkin(int a, int b) override;
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Parts the owner and tests look at.
    CPanelOption* optionPanel() const { return m_pOptionPanel; }
    CPanelRecentlyView* recentlyViewPanel() const { return m_pRecentlyPanel; }
    norva::pylon::uicore::CStandardTabControl* outlineTab() const { return m_pOutlineTab; }
    bool instrumentSeen() const { return m_bInstrumentSeen; }
    // The icon key last given to page 0 or 1.
    QString pageIcon(int page) const { return page == 0 || page == 1 ? m_strPageIcons[page] : QString(); }

signals:
    // Declared for the group's wiring; the outline never emits it.
    void sigTypeChange(int type);
    void sigGlobalEvent(int event);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigShowTradingPage(int page);

public slots:
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotSettingDataChanged(int type, int value);

private:
    void initUi();
    // GUI thread: the instrument tables were loaded again.
    void onQuoterUpdate(const norva::pylon::data::IMessagePtr& record);

    bool m_bInstrumentSeen = false;
    QString m_strPageIcons[2]{QStringLiteral("img_custom_code_nomal"), QStringLiteral("img_recently_view_code_nomal")};
    norva::pylon::uicore::CStandardTabControl* m_pOutlineTab = nullptr;
    CPanelOption* m_pOptionPanel = nullptr;
    CPanelRecentlyView* m_pRecentlyPanel = nullptr;
    std::shared_ptr<norva::pylon::datacenter::CGuiRecordRelay> m_pUpdateRelay;
    norva::pylon::datacenter::RecordHandle m_updateHandle;
};
