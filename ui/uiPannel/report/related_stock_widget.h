#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

namespace norva::common {
class InstrBaseInfo;
class InstrumentInfo;
}  // namespace norva::common
namespace norva::pylon::datacenter {
class CUserData;
}
namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

class CHpfRelateStockModel;
class CMiniPriceDataTable;

// The related instruments of an index on the stock page: its constituents ("相关成分股") or, when
// the contract data has none, the other indexes of its market ("其它指数"); rows on screen kept
// subscribed by the quote lists' visible-row rule, snapshots matched by the user's level (it
// registers as a real-time subscriber); a double-click opens a row (5000009). GUI thread.
class CRelatedStockWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kTableId = 22000;
    using InstrBasePtr = std::shared_ptr<norva::common::InstrBaseInfo>;
    // Where the lists come from: the constituents of an index code, the indexes of a market group
    // (1 Hong Kong, 2 US); each answers -1 when it has none. The contract data's by default.
    struct Sources
    {
        std::function<int(const std::string& code, std::vector<InstrBasePtr>& out)> constituents;
        std::function<int(int group, std::vector<InstrBasePtr>& out)> marketIndexes;
    };

    explicit CRelatedStockWidget(QWidget* parent = nullptr);
    ~CRelatedStockWidget() override;

    void setSources(Sources sources) { m_sources = std::move(sources); }
    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void refreshSubscription();
    void refreshSubscription(double now);
    void clearData();
    void setRiseFallMode(int mode);
    void retranslateUi() override;
    bool setActive(bool active, bool force = false) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CMiniPriceDataTable* table() const { return m_pTable; }
    CHpfRelateStockModel* model() const { return m_pModel; }
    uicore::CSimpleTextWidget* title() const { return m_pTitle; }
    const SubscribedRowMap& subscribedRows() const { return m_mapSubRows; }
    const std::vector<InstrBasePtr>& related() const { return m_vecRelated; }
    int subscriberId() const { return m_nSubscriberId; }

signals:
    void sigUpdateInfo();
    void sigQuoterData(std::shared_ptr<google::protobuf::Message> message);

public slots:
    void slotUpdateInfo();
    void slotPushQuoteData(std::shared_ptr<google::protobuf::Message> message);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void subscribeInstruments(const QList<QuoteInstrumentPtr>& instruments, bool subscribe);
    void unsubscribeAll();
    void OnItemDoubleClicked(int row);
    int lookupConstituents(std::vector<InstrBasePtr>& out) const;

    CMiniPriceDataTable* m_pTable = nullptr;
    CHpfRelateStockModel* m_pModel = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::vector<InstrBasePtr> m_vecRelated;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapSubHandles;
    SubscribedRowMap m_mapSubRows;
    bool m_bReleaseAll = false;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    int m_nSubscriberId = -1;
    int m_nRiseFallMode = 0;
    Sources m_sources;
};

}  // namespace norva::pylon::ui
