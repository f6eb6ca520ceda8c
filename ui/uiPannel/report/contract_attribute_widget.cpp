/*
 * Turns an instrument record into pairs of title and value and writes them into rows built once at
 * construction. setInstrument does the work: it stores the record, stops early for exchanges it
 * does not cover, gathers texts from the record, its product part and the contract data, and
 * copies the two lists into the rows. The language is read at that moment, so a language change
 * simply runs setInstrument again with the stored record.
 */
#include "ui/uiPannel/report/contract_attribute_widget.h"

#include <QDate>
#include <QVBoxLayout>

#include <cmath>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "calc_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbc = norva::common;

// Compared with the product's category_type, and for HKFE alone: on the other exchanges the same
// value does not switch the underlying and type rows to their option form.
constexpr int kOption = 4;

int uiLanguage()
{
    const auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getLanguage() : 0;
}

// 1 picks tc, 2 picks en, and 0 or another value picks cn.
QString byLanguage(int language, const std::string& cn, const std::string& tc, const std::string& en)
{
    return QString::fromStdString(language == 1 ? tc : language == 2 ? en : cn);
}

// The value is an integer with an implied number of decimals: 25 at precision 2 is 0.25, and the
// formatter is given the same 2.
QString scaled(std::uint64_t value, std::uint32_t precision)
{
    return uicore::formatNumber(static_cast<double>(value) / std::pow(10.0, precision), static_cast<int>(precision));
}

// An empty or malformed string makes an invalid QDate; whenever the formatted text is blank, the
// result is "-".
QString dateText(const std::string& yyyymmdd)
{
    const QString text = uicore::formatDate(QDate::fromString(QString::fromStdString(yyyymmdd), QStringLiteral("yyyyMMdd")));
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

// An option's underlying: its series, else the contract its option part names, else the product's
// underlying, so that a record holding any of them fills the row.
QString optionUnderlying(const pbc::InstrumentInfo& instrument, int language)
{
    if (!instrument.base().series_id().empty()) {
        return QString::fromStdString(instrument.base().series_id());
    }
    if (!instrument.opt().underlying_code().empty()) {
        return QString::fromStdString(instrument.opt().underlying_code());
    }
    const auto& proc = instrument.proc();
    return byLanguage(language, proc.cn_underlying(), proc.tc_underlying(), proc.en_underlying());
}

// These five exchanges and HKFE are the ones setInstrument fills rows for. One added here also
// takes the branch that reads the multiplier and expiry date from the instrument's future part.
bool isForeignExchange(int exchange)
{
    return exchange == pbc::NYMEX || exchange == pbc::COMEX || exchange == pbc::CBOT || exchange == pbc::CME ||
           exchange == pbc::SGX;
}

}  // namespace

CContractAttributeWidget::CContractAttributeWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("contract_attribute"));
    initUi();
}

void CContractAttributeWidget::initUi()
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    auto* bar = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    bar->setMargins(10, 0, 0, 0);
    bar->setSpacing(0);
    bar->setFixedHeight(38);
    m_pTitle = new uicore::CSimpleTextWidget(tr("合约属性"), bar);
    m_pTitle->setFixedHeight(38);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    bar->addWidget(m_pTitle, 1);
    m_pLayout->addWidget(bar);
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    line->setFixedHeight(1);
    m_pLayout->addWidget(line);
    m_pLayout->addSpacing(10);
    // The rows are children of this widget, so m_vecItems holds plain pointers it does not delete.
    // setInstrument reaches them by index from 0 to kRowCount - 1.
    for (int i = 0; i < kRowCount; ++i) {
        auto* item = new CAttributeItem(QMargins(10, 0, 15, 0), QStringLiteral("fnt_12"), this);
        item->setObjectName(QStringLiteral("attribute_item"));
        m_vecItems.push_back(item);
        m_pLayout->addWidget(item);
    }
    m_pLayout->addStretch(1);
}

QString CContractAttributeWidget::tradingTimeText() const
{
    if (!m_instInfo) {
        return QString();
    }
    QString text;
    for (const pbc::TradingTimespin& span : m_instInfo->proc().trade()) {
        text += QString::fromStdString(utils::formatHourMinute(static_cast<int>(span.start()))) + QStringLiteral("-") +
                QString::fromStdString(utils::formatHourMinute(static_cast<int>(span.end()))) + QStringLiteral(",");
    }
    // Two spans give "a-b,c-d," at this point, and the last comma goes. With no spans the text is
    // empty and chop leaves it so.
    text.chop(1);
    return text;
}

// Expects m_instInfo to be set; setInstrument calls it after its null check. A master contract
// takes the date from its related contract, looked up in the contract data; others take it from
// their local record. If a step of either lookup finds nothing, dateText gets an empty string.
QString CContractAttributeWidget::lastTradeDateText() const
{
    if (m_instInfo->has_future() && m_instInfo->future().is_master_instr()) {
        const auto center = reportDataCenter();
        const auto contracts = center ? center->getContractData() : nullptr;
        const auto related = contracts ? contracts->findInstrumentByCode(m_instInfo->future().related_instr()) : nullptr;
        return dateText(related && related->has_future() ? related->future().last_trade_date() : std::string());
    }
    const auto local = tradehelper::toLocalFtOrOptInstr(m_instInfo);
    return dateText(local ? local->last_trade_date() : std::string());
}

void CContractAttributeWidget::setInstrument(const std::shared_ptr<pbc::InstrumentInfo>& instrument)
{
    // Stored before anything else because tradingTimeText and lastTradeDateText read the member,
    // not the argument. The lists are emptied even when the method returns early, while the row
    // widgets keep their texts.
    m_instInfo = instrument;
    m_listTitles.clear();
    m_listValues.clear();
    if (!instrument) {
        return;
    }
    m_nExchange = instrument->base().exchange();
    const bool hkfe = m_nExchange == pbc::HKFE;
    if (!hkfe && !isForeignExchange(m_nExchange)) {
        return;
    }
    const int language = uiLanguage();
    const auto& base = instrument->base();
    const auto& proc = instrument->proc();
    const int category = proc.category_type();
    const bool option = hkfe && category == kOption;

    const QString code = QString::fromStdString(tradehelper::shownInstrumentCode(instrument));
    const QString underlying =
        option ? optionUnderlying(*instrument, language)
               : byLanguage(language, proc.cn_underlying(), proc.tc_underlying(), proc.en_underlying());
    const QString type = option ? tr("期权") : QString::fromStdString(utils::GetProductTypeChineseName(proc.product_type()));
    const QString currencyName = tradehelper::getCurrencyText(base.trade_currency(), true);
    QString multiplier;
    // HKFE contracts take the multiplier from the local contract record, with 0 when there is
    // none; the other exchanges read it from the instrument's future part.
    if (hkfe) {
        const auto local = tradehelper::toLocalFtOrOptInstr(instrument);
        const std::uint64_t precision = local ? local->contract_multiplier_precision() : 0;
        multiplier = uicore::formatNumber(local ? static_cast<double>(local->contract_multiplier()) : 0.0,
                                          static_cast<int>(precision));
    } else {
        const auto& future = instrument->future();
        multiplier = scaled(future.contract_multiplier(), static_cast<std::uint32_t>(future.contract_multiplier_precision()));
    }
    // Titles and values are matched by position, so a new row needs an entry at the same place in
    // both lists and a higher kRowCount. The third place is the last trading day for HKFE and the
    // expiry date elsewhere, in both lists.
    m_listTitles << tr("合约名称") << tr("合约代码") << (hkfe ? tr("最后交易日") : tr("到期日")) << tr("标的")
                 << tr("交易所") << tr("合约类型") << tr("合约规模") << tr("报价货币") << tr("最小变动单位")
                 << tr("合约价值") << tr("交易时间") << tr("所在时区");
    // The contract value is a formula in words, not a computed amount: a multiplier text of "50"
    // gives "最新价*50" followed by the currency name.
    m_listValues << byLanguage(language, base.cn_full_name(), base.tc_full_name(), base.en_full_name()) << code
                 << (hkfe ? lastTradeDateText() : dateText(instrument->future().expire_date())) << underlying
                 << QString::fromStdString(utils::GetExchangeChineseName(m_nExchange)) << type
                 << scaled(instrument->lot_size(), instrument->lot_size_precision())
                 << QString::fromStdString(utils::GetEnumValueName(base, "trade_currency", base.trade_currency()))
                 << scaled(instrument->price_tick(), instrument->price_tick_precision())
                 << QStringLiteral("%1*%2%3").arg(tr("最新价"), multiplier, currencyName) << tradingTimeText()
                 << QString::fromStdString(utils::GetEnumValueName(*instrument, "time_zone", instrument->time_zone()));
    // The titles alone are counted here; at(i) on a shorter value list would be out of range.
    if (m_listTitles.size() == kRowCount) {
        for (int i = 0; i < kRowCount; ++i) {
            m_vecItems[static_cast<std::size_t>(i)]->setTitle(m_listTitles.at(i));
            m_vecItems[static_cast<std::size_t>(i)]->setValue(m_listValues.at(i));
        }
    }
}

// Blanks the row widgets alone; titles() and values() still return the last texts gathered by
// setInstrument.
void CContractAttributeWidget::clearValues()
{
    for (CAttributeItem* item : m_vecItems) {
        item->setTitle(QString());
        item->setValue(QString());
    }
}

void CContractAttributeWidget::retranslateUi()
{
    setInstrument(m_instInfo);
    m_pTitle->setText(tr("合约属性"), 100000);
}

}  // namespace norva::pylon::ui
