#include "ui/uiPannel/report/related_quote_widget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;

constexpr int kOption = 4;
constexpr std::uint32_t kOpenInstrument = 5000009;
constexpr double kSlowMs = 300;
constexpr int kSlowEvent = -50;

uicore::CImageWidget* makeLine(QWidget* parent)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, parent);
    line->setFixedHeight(1);
    return line;
}

int settingsUpColor()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() && settings->getUpColor() == 1 ? 1 : 0;
}

std::string basicKey(const pbc::InstrumentInfo& contract)
{
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(contract.base().exchange());
    basic->mutable_common_info()->set_instr_code(contract.base().instr_code());
    return tradehelper::GetBasicInfoKey(basic);
}

std::string snapshotKey(const pbc::InstrumentInfo& contract)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(contract.base().exchange());
    snapshot->mutable_common_info()->set_instr_code(contract.base().instr_code());
    snapshot->set_session_type(pbq::INTRADAY);
    return tradehelper::MakeSnapshotKey(snapshot);
}

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = reportDataCenter();
    return center ? center->getContractData() : nullptr;
}

}  // namespace

CRelatedQuoteWidget::CRelatedQuoteWidget(QWidget* parent) : CCommonDialog(parent)
{
    setObjectName(QStringLiteral("related_quote"));
    m_vecRelated = std::make_shared<std::vector<std::shared_ptr<pbc::InstrumentInfo>>>();
    initUi();
    connect(this, &CRelatedQuoteWidget::sigUpdateData, this, &CRelatedQuoteWidget::slotUpdateData);
    connect(this, &CRelatedQuoteWidget::sigUpdateInfo, this, &CRelatedQuoteWidget::slotUpdateInfo);
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CRelatedQuoteWidget", false);
    }
    if (const auto center = reportDataCenter()) {
        m_pUserData = center->getUserData(std::string());
    }
}

CRelatedQuoteWidget::~CRelatedQuoteWidget()
{
    // What the popup still holds is released at the server too: a closed page leaves no count.
    unsubscribeAll();
    m_pTable->setModel(nullptr);
    delete m_pModel;
}

void CRelatedQuoteWidget::initUi()
{
    setFixedSize(375, 316);
    setWindowFlags(Qt::FramelessWindowHint);
    setCloseButtonVisible(false);
    setTitleLineVisible(false);
    titleText()->hide();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(10, 5, 5, 5);
    titleRow->setSpacing(0);
    m_pTitle = new uicore::CSimpleTextWidget(tr("关联行情"), this);
    m_pTitle->setObjectName(QStringLiteral("related_quote_title"));
    m_pTitle->setFixedHeight(30);
    m_pTitle->setColorKey(QStringLiteral("clr_text"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pCloseButton = new uicore::CPushButton(QStringLiteral("norva_login_close"), 3, kCloseButtonId, this);
    m_pCloseButton->setObjectName(QStringLiteral("related_quote_close"));
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch(1);
    titleRow->addWidget(m_pCloseButton);
    outer->addLayout(titleRow);
    auto* area = new QHBoxLayout();
    area->setContentsMargins(2, 0, 2, 0);
    area->setSpacing(0);
    area->addWidget(makeLine(this));
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 2, 0);
    column->setSpacing(0);
    column->addWidget(makeLine(this));
    m_pTable = new CMiniPriceDataTable(-1, this, 16);
    m_pTable->setObjectName(QStringLiteral("related_quote_table"));
    const std::uint32_t cleared = 0x1u | 0x2u | 0x8u | 0x10u | 0x20u | 0x40u | 0x400000u;
    m_pTable->setTableOptions(uicore::TableOptions((m_pTable->tableOptions().value() & ~cleared) | 0x800000u));
    m_pModel = new CHpfRelateModel(true);
    m_pTable->setModel(m_pModel);
    column->addWidget(m_pTable, 1);
    column->addWidget(makeLine(this));
    area->addLayout(column, 1);
    area->addWidget(makeLine(this));
    outer->addLayout(area, 1);
}

void CRelatedQuoteWidget::setInstrument(const std::shared_ptr<pbc::InstrumentInfo>& instrument)
{
    unsubscribeAll();
    m_pModel->clear();
    m_pTable->refreshTable();
    m_pInstrument = instrument;
    if (!instrument) {
        return;
    }
    const QFont& font = uicore::CUIResMgr::getInstance()->font(instrument->precision() < 6 ? QStringLiteral("fnt_12")
                                                                                         : QStringLiteral("fnt_10"));
    m_pTable->setColumnFont(1, font, false);
    m_pTable->setColumnFont(3, font, false);
    if (instrument->proc().category_type() != kOption) {
        emit sigUpdateInfo();
    }
}

void CRelatedQuoteWidget::slotUpdateInfo()
{
    if (!m_pInstrument) {
        return;
    }
    const std::string& code = m_pInstrument->base().instr_code();
    const bool spread = m_pInstrument->has_future() && m_pInstrument->future().is_spread();
    std::string root = spread ? code.substr(0, 3) : code.size() < 4 ? code : code.substr(0, code.size() - 4);
    const std::string mainKey =
        utils::GetEnumValueName(m_pInstrument->base(), "exchange", m_pInstrument->base().exchange()) + "_" + root +
        "main";
    const auto contracts = contractData();
    if (!contracts || contracts->getMainContractGroup(mainKey, *m_vecRelated, code, true) < 0) {
        NLOG_ERR << "get relation contract error!";
        return;
    }
    subscribeAll();
}

void CRelatedQuoteWidget::subscribeContracts(const std::vector<std::shared_ptr<pbc::InstrumentInfo>>& contracts,
                                             bool subscribe, const char* slowName)
{
    const int snapshotType = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    const int basicType = datacenter::recordTypeId<pbq::QuoteBasicInfo>();
    for (const auto& contract : contracts) {
        const std::string snapKey = snapshotKey(*contract);
        const std::string baseKey = basicKey(*contract);
        if (!subscribe) {
            m_mapSubHandles[snapshotType].erase(snapKey);
            m_mapSubHandles[basicType].erase(baseKey);
            continue;
        }
        if (!m_pUserData) {
            continue;
        }
        const QString slow = QString::fromLatin1(slowName);
        m_mapSubHandles[snapshotType][snapKey] = m_pUserData->subscribe(snapshotType, snapKey, [this, slow](const datacenter::Record& record) {
            if (record) {
                net::CSlowLog log(kSlowMs, kSlowEvent, slow);
                emit sigUpdateData(record);
            }
        });
        m_mapSubHandles[basicType][baseKey] = m_pUserData->subscribe(basicType, baseKey, [this](const datacenter::Record& record) {
            if (record) {
                emit sigUpdateData(record);
            }
        });
    }
    sendProxy(contracts, subscribe);
}

void CRelatedQuoteWidget::sendProxy(const std::vector<std::shared_ptr<pbc::InstrumentInfo>>& contracts, bool subscribe)
{
    const auto proxy = reportQuoteProxy();
    if (!proxy || contracts.empty()) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = contracts;
    request[pbq::SUB_SNAPSHOT] = contracts;
    proxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                     [](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                        const bool&) {
                         if (error) {
                             NLOG_DEBUG << " related contracts subscribe failed: " << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::INTRADAY);
}

void CRelatedQuoteWidget::subscribeAll()
{
    if (!m_pUserData) {
        return;
    }
    for (const auto& contract : *m_vecRelated) {
        emit sigUpdateData(contract);
    }
    subscribeContracts(*m_vecRelated, true, "CRelatedQuoteWidget::QuoteSnapshot");
}

void CRelatedQuoteWidget::unsubscribeAll()
{
    m_mapSubHandles.clear();
    // The proxy keeps one reference per subscriber: the group's release covers the rows the
    // visible-row pass subscribed, which all belong to it.
    sendProxy(*m_vecRelated, false);
    m_mapSubRows.clear();
}

void CRelatedQuoteWidget::clearData()
{
    m_pModel->clear();
    m_pTable->refreshTable();
}

void CRelatedQuoteWidget::slotUpdateData(std::shared_ptr<google::protobuf::Message> message)
{
    if (m_pModel == nullptr || !message) {
        return;
    }
    auto row = std::make_shared<CHpfRelateData>();
    auto common = std::make_shared<pbq::QuoteCommonInfo>();
    const auto existing = [this](const pbq::QuoteCommonInfo& info) -> std::shared_ptr<CHpfRelateData> {
        CHpfRelateData probe;
        probe.setCommonInfo(std::make_shared<pbq::QuoteCommonInfo>(info));
        return std::dynamic_pointer_cast<CHpfRelateData>(m_pModel->findRow(probe.key()));
    };
    if (auto contract = std::dynamic_pointer_cast<pbc::InstrumentInfo>(message)) {
        common->set_exchange(contract->base().exchange());
        common->set_instr_code(contract->base().instr_code());
        common->set_product_code(contract->proc().code());
        if (auto found = existing(*common)) {
            found->setCommonInfo(common);
            found->setInstrument(contract);
        } else {
            row->setCommonInfo(common);
            row->setInstrument(contract);
            row->setColorMode(settingsUpColor());
            m_pModel->addRow(row);
        }
    } else if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(message)) {
        *common = basic->common_info();
        if (auto found = existing(*common)) {
            found->setCommonInfo(common);
            found->setBasicInfo(basic);
        } else {
            row->setCommonInfo(common);
            row->setBasicInfo(basic);
            row->setColorMode(settingsUpColor());
            m_pModel->addRow(row);
        }
    } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(message)) {
        if (tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
            *common = snapshot->common_info();
            if (auto found = existing(*common)) {
                found->setCommonInfo(common);
                found->setSnapshot(snapshot);
            } else {
                row->setCommonInfo(common);
                row->setSnapshot(snapshot);
                row->setColorMode(settingsUpColor());
                m_pModel->addRow(row);
            }
        }
    }
    CPanelQuoterBase::repaintTable(m_pTable);
}

void CRelatedQuoteWidget::refreshSubscription()
{
    refreshSubscription(utils::GetTickCountMs());
}

void CRelatedQuoteWidget::refreshSubscription(double now)
{
    const auto contracts = contractData();
    const RowInstrumentFn rowInstrument = [contracts](uicore::IBaseHpfTableModel* model, int row) -> QuoteInstrumentPtr {
        const QList<uicore::HpfRowPtr> rows = model->viewRows();
        if (!contracts || row < 0 || row >= rows.size()) {
            return nullptr;
        }
        const auto* data = dynamic_cast<const CHpfRelateData*>(rows.at(row).get());
        if (data == nullptr || !data->commonInfo()) {
            return nullptr;
        }
        return contracts->findInstrument(data->commonInfo()->exchange(), data->commonInfo()->instr_code());
    };
    const ST_VisibleRowChange change = diffVisibleRows(m_pTable, m_pModel, now, m_mapSubRows, false, rowInstrument);
    if (!change.added.isEmpty()) {
        subscribeContracts({change.added.begin(), change.added.end()}, true, "CRelatedQuoteWidget::handleDataByRow");
    }
    if (!change.released.isEmpty()) {
        subscribeContracts({change.released.begin(), change.released.end()}, false, "CRelatedQuoteWidget::handleDataByRow");
    }
}

void CRelatedQuoteWidget::setRiseFallMode(int mode)
{
    if (m_pTable == nullptr || m_pModel == nullptr) {
        return;
    }
    for (const auto& entry : m_pModel->viewRows()) {
        if (auto* row = dynamic_cast<CHpfRelateData*>(entry.get())) {
            row->setColorMode(mode);
        }
    }
    CPanelQuoterBase::repaintTable(m_pTable);
}

void CRelatedQuoteWidget::retranslateUi()
{
    m_pTitle->setText(tr("关联行情"));
    m_pTable->retranslateUi();
}

void CRelatedQuoteWidget::OnItemDoubleClicked(int row)
{
    const QList<uicore::HpfRowPtr> rows = m_pModel->viewRows();
    if (row < 0 || row >= rows.size()) {
        return;
    }
    const auto* data = dynamic_cast<const CHpfRelateData*>(rows.at(row).get());
    if (data == nullptr || !data->commonInfo()) {
        return;
    }
    pbc::InstrBaseInfo probe;
    const QString key = QString::fromStdString(
        utils::GetEnumValueName(probe, "exchange", data->commonInfo()->exchange()) + "_" + data->commonInfo()->instr_code());
    emit signalChangeSymbol(key);
    deliverMsg(kOpenInstrument, static_cast<std::uint32_t>(-1), 0, key, nullptr);
}

bool CRelatedQuoteWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgRowDoubleClicked) {
        OnItemDoubleClicked(static_cast<int>(l));
        return true;
    }
    return CCommonDialog::handleMsg(code, w, l, text, data);
}

void CRelatedQuoteWidget::resizeEvent(QResizeEvent* event)
{
    CCommonDialog::resizeEvent(event);
    const int w = width();
    m_pTable->setColumnWidth(0, w * 125 / 360 - 13);
    m_pTable->setColumnWidth(1, w * 84 / 360);
    m_pTable->setColumnWidth(2, w * 71 / 360);
    m_pTable->setColumnWidth(3, w * 80 / 360 - 4);
    m_pTable->setFixedWidth(w - 3);
}

}  // namespace norva::pylon::ui
