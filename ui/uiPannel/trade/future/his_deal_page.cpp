#include "ui/uiPannel/trade/future/his_deal_page.h"

#include <QDate>

#include <algorithm>
#include <cfloat>
#include <climits>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::ui {

namespace esunny = norva::trade_gateway;
namespace rows = future_rows;

namespace {

constexpr int kTradeCanceled = 5;
constexpr int kMaxDays = 90;

}  // namespace

CHisDealData::CHisDealData(std::shared_ptr<esunny::HisMatchInfo> deal, datacenter::IDataCenter* center)
    : m_pDeal(std::move(deal))
{
    if (m_pDeal) {
        m_pInstrument = rows::findInstrument(center, *m_pDeal, m_pDeal->exchange(), m_pDeal->instr_code());
    }
}

CHisDealData::~CHisDealData() = default;

data::IMessagePtr CHisDealData::record() const
{
    return m_pDeal;
}

QString CHisDealData::key() const
{
    return m_pDeal ? QString::fromStdString(m_pDeal->match_no()) : QString();
}

QString CHisDealData::text(int column) const
{
    if (!m_pDeal) {
        return QStringLiteral("-");
    }
    const esunny::HisMatchInfo& deal = *m_pDeal;
    switch (column) {
    case 0:
        return rows::contractCode(m_pInstrument, deal.instr_code());
    case 1:
        return rows::sideText(deal.match_side());
    case 2:
        return rows::plain(rows::scaled(static_cast<double>(deal.match_price()), deal.precision()),
                           rows::displayDecimals(m_pInstrument) + 1);
    case 3:
        return QString::number(deal.match_qty());
    case 4:
        return rows::plain(rows::scaled(static_cast<double>(deal.close_profit()), deal.precision()), 2);
    case 5:
        return rows::plain(rows::scaled(static_cast<double>(deal.account_fee()), deal.precision()), 2);
    case 6:
        return rows::currencyText(deal, deal.currency(), m_pInstrument);
    case 7:
        return QString::fromStdString(deal.order_no());
    case 8:
        return QString::fromStdString(deal.match_date_time());
    default:
        return QStringLiteral("-");
    }
}

QString CHisDealData::dataText(int column) const
{
    if (m_pDeal && (column == 0 || column == 1 || (column >= 6 && column <= 8))) {
        return text(column);
    }
    return QStringLiteral("--");
}

int CHisDealData::intValue(int column) const
{
    return m_pDeal && column == 3 ? static_cast<int>(m_pDeal->match_qty()) : INT_MAX;
}

double CHisDealData::doubleValue(int column) const
{
    if (!m_pDeal) {
        return DBL_MAX;
    }
    switch (column) {
    case 2:
        return rows::scaled(static_cast<double>(m_pDeal->match_price()), m_pDeal->precision());
    case 4:
        return rows::scaled(static_cast<double>(m_pDeal->close_profit()), m_pDeal->precision());
    case 5:
        return rows::scaled(static_cast<double>(m_pDeal->account_fee()), m_pDeal->precision());
    default:
        return DBL_MAX;
    }
}

const QColor& CHisDealData::textColor(int column) const
{
    // Any side but a buy is painted as a sell.
    if (m_pDeal && column == 1) {
        return sideColor(m_pDeal->match_side() == 1);
    }
    return noChangeColor();
}

CHisDealModel::CHisDealModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisDealModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "合约代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "买卖方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "平仓盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "币种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交时间"), 10}})
{
}

CHisDealPage::CHisDealPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CHisDealPage::slotHisDealSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("future_his_deal_page"));
}

void CHisDealPage::setupUi()
{
    auto* bar = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, "norva_panel_bg_white", 2, 5, 2, 5, this);
    bar->setObjectName(QStringLiteral("his_deal_query_bar"));
    bar->setSpacing(8);
    bar->setMargins(10, 4, 0, 4);
    bar->setFixedHeight(42);
    uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    const QSize dateSize(skin->size(QStringLiteral("siz_query_his_data_time_item_width")),
                         skin->size(QStringLiteral("siz_query_his_data_time_item_height")));
    const QDate today = datacenter::dataCenterToday();
    const auto makeDate = [&](int id, const QDate& date) {
        auto* edit = new uicore::CSoftCalendarLineEdit(id, bar);
        edit->setFutureMode(false);
        if (dateSize.width() > 0 && dateSize.height() > 0) {
            // Never narrower than a whole date beside the calendar button.
            const int text = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
            edit->setFixedSize(std::max(dateSize.width(), text + 40), dateSize.height());
        }
        edit->setMaximumDate(today);
        edit->setDate(date);
        edit->setReadOnly(false);
        edit->setInputMask(QStringLiteral("0000-00-00"));
        return edit;
    };
    const auto makeCaption = [&](const QString& text) {
        auto* caption = new uicore::CSimpleTextWidget(text, bar);
        caption->setFontKey(QStringLiteral("fnt_14"));
        caption->setColorKey(QStringLiteral("clr_default_gray"));
        return caption;
    };
    m_pStartCaption = makeCaption(tr("开始时间"));
    m_pStart = makeDate(kStartDate, today.addDays(-6));
    m_pStart->setObjectName(QStringLiteral("his_deal_start_date"));
    bar->addWidget(m_pStartCaption, 1);
    bar->addWidget(m_pStart, 1);
    bar->addSpacing(14);
    m_pEndCaption = makeCaption(tr("结束时间"));
    m_pEnd = makeDate(kEndDate, today);
    m_pEnd->setObjectName(QStringLiteral("his_deal_end_date"));
    m_pQuery = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, kQueryButton, 2, 4, 2, 4, bar);
    m_pQuery->setObjectName(QStringLiteral("his_deal_query_button"));
    m_pQuery->setFixedSize(60, 30);
    m_pQuery->setText(tr("查询"));
    m_pQuery->setTextColorKey("clr_default_white");
    m_pQuery->setFontKey("fnt_12");
    bar->addWidget(m_pEndCaption, 1);
    bar->addWidget(m_pEnd, 1);
    bar->addSpacing(4);
    bar->addWidget(m_pQuery, 1);
    contentList()->addWidget(bar, 3);

    CBaseTradeTable* grid = installTable(std::make_unique<CHisDealModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnWidth(7, 144);
    grid->setColumnWidth(8, 144);
    bar->relayout();
    bar->show();
}

int CHisDealPage::recordType() const
{
    return datacenter::recordTypeId<esunny::QueryHisMatchRsp>();
}

std::vector<data::IMessagePtr> CHisDealPage::storedRecords(datacenter::CAccountData& store)
{
    // The page shows what was asked for after it; an earlier reply is not replayed.
    Q_UNUSED(store);
    return {};
}

void CHisDealPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    auto reply = std::dynamic_pointer_cast<esunny::QueryHisMatchRsp>(record);
    if (!reply) {
        return;
    }
    // A reply for another account than the current one is not this page's.
    if (reply->account() != currentKindAccountNumber()) {
        NLOG_INFO << "history deals of another account dropped";
        return;
    }
    if (isKindLoggedIn()) {
        for (const esunny::HisMatchInfo& match : reply->matchs()) {
            auto deal = std::make_shared<esunny::HisMatchInfo>(match);
            upsertRow(std::make_shared<CHisDealData>(deal, services().dataCenter.get()),
                      deal->status() == kTradeCanceled);
        }
    }
    if (!repaint) {
        return;
    }
    repaintRows();
    if (isVisible() && table() != nullptr && table()->rowCount() == 0) {
        uicore::CGlobalMessageDialog::showMessage(tr("消息提示"), tr("该时间段内无数据"), QString(),
                                                  QStringLiteral("img_global_msg_dialog_warning"), 8, 0, false, this);
    }
}

bool CHisDealPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == kQueryButton) {
        query();
        return true;
    }
    if (code == uicore::msg::MsgLineTextChanged || code == uicore::msg::MsgLineFocusIn) {
        followDates(w);
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CHisDealPage::tell(const QString& text)
{
    uicore::CMessageBox::question(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
}

void CHisDealPage::query()
{
    datacenter::IDataCenter* center = services().dataCenter.get();
    if (center == nullptr || !center->hasLoggedInFutureAccount()) {
        tell(tr("未解锁交易，无法进行查询"));
        return;
    }
    if (m_pStart == nullptr || m_pEnd == nullptr) {
        return;
    }
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    // A date that does not parse is refused here, before the rows go.
    if (!start.isValid() || !end.isValid() || end < start) {
        tell(tr("开始日期不能大于结束日期"));
        return;
    }
    if (start.daysTo(end) > kMaxDays) {
        tell(tr("查询区间不得超过90天"));
        return;
    }
    clearRows();
    const auto store = center->getCurrentFutureAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    if (info->future().is_connect_gts()) {
        if (services().oms) {
            services().oms->DoHisDealOrderReq(start, end, true);
        }
    } else if (services().zhongTai) {
        services().zhongTai->DoHisDealOrderReq(start, end, true);
    }
}

void CHisDealPage::followDates(std::uint32_t control)
{
    if (m_pStart == nullptr || m_pEnd == nullptr) {
        return;
    }
    m_pEnd->setMaximumDate(datacenter::dataCenterToday());
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    if (!start.isValid() || !end.isValid() || !(end < start)) {
        return;
    }
    if (control == kStartDate) {
        m_pEnd->setDate(start);
    } else if (control == kEndDate) {
        m_pStart->setDate(end);
    }
}

void CHisDealPage::retranslateUi()
{
    CTradeListPage::retranslateUi();
    if (m_pStartCaption != nullptr) {
        m_pStartCaption->setText(tr("开始时间"), 100000);
        m_pEndCaption->setText(tr("结束时间"), 100000);
        m_pQuery->setText(tr("查询"));
    }
}

}  // namespace norva::pylon::ui
