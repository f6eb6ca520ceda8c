#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UiCore/Widgets/common_dialog.h"
#include "datacenter/data_sub.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class CUserData;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfRelateModel;
class CMiniPriceDataTable;

// The related-contracts popup of the futures page: the other contracts of the contract's group
// (delivery months, spreads) with live last, change ratio and change; a double-click switches the
// page to a row's contract (signalChangeSymbol). Rows on screen stay subscribed by the quote
// lists' visible-row rule; every subscription is released with the popup. GUI thread.
class CRelatedQuoteWidget : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    static constexpr int kCloseButtonId = 101;

    explicit CRelatedQuoteWidget(QWidget* parent = nullptr);
    ~CRelatedQuoteWidget() override;

    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    // The visible-row pass (the page's once-a-second tick and refresh).
    void refreshSubscription();
    void refreshSubscription(double now);
    void clearData();
    void setRiseFallMode(int mode);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    CMiniPriceDataTable* table() const { return m_pTable; }
    CHpfRelateModel* model() const { return m_pModel; }
    const std::vector<std::shared_ptr<norva::common::InstrumentInfo>>& related() const { return *m_vecRelated; }
    const SubscribedRowMap& subscribedRows() const { return m_mapSubRows; }
    const std::map<int, std::map<std::string, datacenter::RecordHandle>>& dataSubscriptions() const
    {
        return m_mapSubHandles;
    }
    int subscriberId() const { return m_nSubscriberId; }
    void OnItemDoubleClicked(int row);

signals:
    void sigUpdateData(std::shared_ptr<google::protobuf::Message> message);
    void sigUpdateInfo();
    void signalChangeSymbol(QString key);

public slots:
    void slotUpdateData(std::shared_ptr<google::protobuf::Message> message);
    void slotUpdateInfo();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUi();
    void subscribeAll();
    void unsubscribeAll();
    // Store entries and one proxy request for these contracts.
    void subscribeContracts(const std::vector<std::shared_ptr<norva::common::InstrumentInfo>>& contracts,
                            bool subscribe, const char* slowName);
    void sendProxy(const std::vector<std::shared_ptr<norva::common::InstrumentInfo>>& contracts, bool subscribe);

    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CPushButton* m_pCloseButton = nullptr;
    CMiniPriceDataTable* m_pTable = nullptr;
    CHpfRelateModel* m_pModel = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::map<int, std::map<std::string, datacenter::RecordHandle>> m_mapSubHandles;
    SubscribedRowMap m_mapSubRows;
    std::shared_ptr<std::vector<std::shared_ptr<norva::common::InstrumentInfo>>> m_vecRelated;
    std::shared_ptr<datacenter::CUserData> m_pUserData;
    int m_nSubscriberId = -1;
};

}  // namespace norva::pylon::ui
