#include "ui/uiPannel/report/quote_detail_info_widgets.h"

#include <QDateTime>

#include <cmath>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/format_utils.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

namespace calc = norva::pylon::calc;
using uicore::formatNumber;

constexpr int kStockCategory = 1;

QString p3(double value)
{
    return formatNumber(value, 3);
}

QString d2(double value)
{
    return formatNumber(value, 2);
}

QString u2(double value)
{
    return formatNumber(value, 2, uicore::FormatChineseUnits);
}

QString pct(double value)
{
    return formatNumber(value, 2, uicore::FormatPercent);
}

QString dateText(const std::string& stored)
{
    const QDateTime when = QDateTime::fromString(QString::fromStdString(stored), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QDate date = when.isValid() ? when.date() : QDate();
    return QString::asprintf("%04d/%02d/%02d", date.isValid() ? date.year() : 0, date.isValid() ? date.month() : 0,
                             date.isValid() ? date.day() : 0);
}

// Sets the text of an item the grid holds; a field id without an item is skipped.
void put(const CQuoteDetailInfoBase& grid, int id, const QString& text)
{
    if (CInfoItem* item = grid.findItem(id)) {
        item->setValue(text);
    }
}

// The same, coloured by the value against its reference.
void put(const CQuoteDetailInfoBase& grid, int id, const QString& text, double value, double reference)
{
    if (CInfoItem* item = grid.findItem(id)) {
        item->setValue(text);
        item->setValueColor(grid.compareColorKey(value, reference));
    }
}

void showDate(const CQuoteDetailInfoBase& grid, int id, const std::string& stored)
{
    if (CInfoItem* item = grid.findItem(id)) {
        item->setFitFont(true);
        item->setValue(dateText(stored));
    }
}

// Ids 1, 2, 4 and 5 of every stock-page grid; 3 and 6 (volume, turnover) unless an index.
void showCommon(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteSnapshot& local, double preclose,
                bool volumeAndTurnover)
{
    put(grid, 1, p3(local.high()), local.high(), preclose);
    put(grid, 2, p3(local.open()), local.open(), preclose);
    put(grid, 4, p3(local.low()), local.low(), preclose);
    put(grid, 5, p3(preclose));
    if (volumeAndTurnover) {
        put(grid, 3, u2(static_cast<double>(local.volume())));
        put(grid, 6, u2(local.turnover()));
    }
}

std::shared_ptr<calc::LocalQuoteBasicInfo> stockBasic(const CQuoteDetailInfoBase::BasicInfoPtr& basic)
{
    return basic ? tradehelper::toLocalQuoteBasicInfo(basic, kStockCategory) : nullptr;
}

// The lot size, maturity and last trading day of a warrant, CBBC or inline warrant.
void showListing(const CQuoteDetailInfoBase& grid, const CQuoteDetailInfoBase::BasicInfoPtr& basic, int lotId,
                 int maturityId, int lastDayId)
{
    const auto local = stockBasic(basic);
    if (!local) {
        return;
    }
    put(grid, lotId, QString::number(local->stock().lot_size()));
    showDate(grid, maturityId, local->stock().maturity_date());
    showDate(grid, lastDayId, local->stock().lasttradeday());
}

QString currencyName(const calc::LocalStockBasicInfo& stock)
{
    return QString::fromStdString(utils::GetEnumValueName(stock, "trade_currency", static_cast<int>(stock.trade_currency())));
}

int categoryOf(const CQuoteDetailInfoBase::InstrumentPtr& instrument)
{
    return instrument ? static_cast<int>(instrument->proc().category_type()) : 0;
}

// The stock snapshot rows both stock grids share: 1 to 10 and 12 to 15.
void showStockSnapshot(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteSnapshot& local)
{
    const calc::LocalStockSnapshot& stock = local.stock();
    showCommon(grid, local, stock.preclose(), true);
    put(grid, 7, pct(stock.amplitude()));
    put(grid, 8, p3(local.average()), local.average(), stock.preclose());
    put(grid, 9, pct(stock.turnover_rate()));
    put(grid, 10, pct(stock.committee()));
    put(grid, 12,
         stock.pe_ttm_ratio() <= 0 ? CQuoteDetailInfoHKStockWidget::tr("亏损") : d2(stock.pe_ttm_ratio()));
    put(grid, 13, d2(stock.quantity_ratio()));
    put(grid, 14, u2(static_cast<double>(stock.circular_market_val())));
    put(grid, 15, d2(stock.pb_ratio()));
}

}  // namespace

// ---- Hong Kong and US stocks ----

CQuoteDetailInfoHKStockWidget::CQuoteDetailInfoHKStockWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "6";
}

void CQuoteDetailInfoHKStockWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    const auto local = stockBasic(basic);
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    put(*this, 11, u2(static_cast<double>(stock.outstanding_shares())));
    put(*this, 16, u2(static_cast<double>(stock.issued_shares())));
    put(*this, 17, QString::number(stock.lot_size()));
}

void CQuoteDetailInfoHKStockWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalStockSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    showStockSnapshot(*this, *local);
    put(*this, 18, pct(stock.dividend_ratio_ttm()));
    put(*this, 19, u2(static_cast<double>(stock.total_market_val())));
    put(*this, 20, d2(stock.dividend_ttm()));
    put(*this, 21, p3(stock.lowest52weeks_price()), stock.lowest52weeks_price(), stock.preclose());
    put(*this, 22, p3(stock.highest52weeks_price()), stock.highest52weeks_price(), stock.preclose());
}

void CQuoteDetailInfoHKStockWidget::retranslateUi()
{
    if (m_quoteBs) {
        updateQuoteBs(m_quoteBs);
    }
    if (m_snapShot) {
        updateSnapShot(m_snapShot);
    }
}

CQuoteDetailInfoUSStockWidget::CQuoteDetailInfoUSStockWidget(QWidget* parent) : CQuoteDetailInfoHKStockWidget(parent)
{
    m_strProductKey = "12";
}

void CQuoteDetailInfoUSStockWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalStockSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    showStockSnapshot(*this, *local);
    put(*this, 18, p3(stock.dividend_ttm()));
    put(*this, 19, u2(static_cast<double>(stock.total_market_val())));
    put(*this, 20, p3(stock.highest52weeks_price()));
    put(*this, 21, pct(stock.dividend_ratio_ttm()));
    put(*this, 22, p3(stock.lowest52weeks_price()));
}

// ---- Funds ----

CQuoteDetailInfoHKFundWidget::CQuoteDetailInfoHKFundWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "7";
}

void CQuoteDetailInfoHKFundWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    const auto local = stockBasic(basic);
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    put(*this, 11, u2(static_cast<double>(stock.outstanding_shares())));
    put(*this, 12, QString::number(stock.lot_size()));
    put(*this, 14, currencyName(stock));
    put(*this, 15, u2(static_cast<double>(stock.issued_shares())));
}

void CQuoteDetailInfoHKFundWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalTrstSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& trst = local->trst();
    showCommon(*this, *local, trst.preclose(), true);
    put(*this, 7, pct(trst.amplitude()));
    put(*this, 8, p3(local->average()), local->average(), trst.preclose());
    put(*this, 9, pct(trst.turnover_rate()));
    put(*this, 10, pct(trst.committee()));
    put(*this, 13, d2(trst.quantity_ratio()));
    put(*this, 16, d2(trst.dividend_ttm()));
    put(*this, 17, p3(trst.lowest52weeks_price()), trst.lowest52weeks_price(), trst.preclose());
    put(*this, 18, p3(trst.highest52weeks_price()), trst.highest52weeks_price(), trst.preclose());
    put(*this, 19, pct(trst.dividend_ratio_ttm()));
}

CQuoteDetailInfoUSFundWidget::CQuoteDetailInfoUSFundWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "13";
}

void CQuoteDetailInfoUSFundWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    const auto local = stockBasic(basic);
    if (!local) {
        return;
    }
    // Id 11 carries the outstanding shares, as the Hong Kong fund grid; the snapshot's volume
    // ratio would overwrite it on every push.
    const auto& stock = local->stock();
    put(*this, 11, u2(static_cast<double>(stock.outstanding_shares())));
    put(*this, 12, QString::number(stock.lot_size()));
    put(*this, 13, u2(static_cast<double>(stock.issued_shares())));
    put(*this, 14, currencyName(stock));
}

void CQuoteDetailInfoUSFundWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalTrstSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& trst = local->trst();
    showCommon(*this, *local, trst.preclose(), true);
    put(*this, 7, pct(trst.amplitude()));
    put(*this, 8, p3(local->average()), local->average(), trst.preclose());
    put(*this, 9, pct(trst.turnover_rate()));
    put(*this, 10, pct(trst.committee()));
    put(*this, 15, p3(trst.highest52weeks_price()), trst.highest52weeks_price(), trst.preclose());
    put(*this, 16, p3(trst.lowest52weeks_price()), trst.lowest52weeks_price(), trst.preclose());
}

// ---- Warrants, CBBCs and inline warrants ----

CQuoteDetailInfoHKWarrantWidget::CQuoteDetailInfoHKWarrantWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "9";
}

void CQuoteDetailInfoHKWarrantWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    showListing(*this, basic, 9, 19, 20);
}

void CQuoteDetailInfoHKWarrantWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalWarrantSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& warrant = local->warrant();
    showCommon(*this, *local, warrant.preclose(), true);
    put(*this, 7, p3(warrant.strikeprice()));
    put(*this, 8, d2(warrant.leverage_ratio()));
    put(*this, 10, d2(warrant.implied_volatility()));
    put(*this, 11, d2(warrant.effective_leverage()));
    put(*this, 12, d2(warrant.conversion_ratio()));
    put(*this, 13, pct(warrant.premium()));
    put(*this, 14, pct(warrant.outstanding_ratio()));
    put(*this, 15, p3(warrant.conversion_price()));
    put(*this, 16, p3(warrant.make_point()));
    put(*this, 17, u2(warrant.outstanding_quantity()));
    put(*this, 18, d2(warrant.hedge_value()));
}

CQuoteDetailInfoHKBullBearWidget::CQuoteDetailInfoHKBullBearWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "10";
}

void CQuoteDetailInfoHKBullBearWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    showListing(*this, basic, 9, 16, 17);
}

void CQuoteDetailInfoHKBullBearWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalCBBCSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& cbbc = local->cbbc();
    showCommon(*this, *local, cbbc.preclose(), true);
    put(*this, 7, p3(cbbc.strikeprice()));
    put(*this, 8, d2(cbbc.leverage_ratio()));
    put(*this, 10, d2(cbbc.conversion_ratio()));
    put(*this, 11, pct(cbbc.premium()));
    put(*this, 12, pct(cbbc.outstanding_ratio()));
    put(*this, 13, p3(cbbc.conversion_price()));
    put(*this, 14, p3(cbbc.make_point()));
    put(*this, 15, u2(cbbc.outstanding_quantity()));
}

CQuoteDetailInfoHKInsideCertificateWidget::CQuoteDetailInfoHKInsideCertificateWidget(QWidget* parent)
    : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "11";
}

void CQuoteDetailInfoHKInsideCertificateWidget::updateQuoteBs(BasicInfoPtr basic)
{
    m_quoteBs = basic;
    showListing(*this, basic, 12, 22, 23);
}

void CQuoteDetailInfoHKInsideCertificateWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalInnerSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& inner = local->inner();
    showCommon(*this, *local, inner.preclose(), true);
    put(*this, 7, d2(inner.upper_price()));
    put(*this, 8, pct(inner.distance_lower_price()));
    put(*this, 9, d2(inner.conversion_ratio()));
    put(*this, 10, d2(inner.lower_price()));
    put(*this, 11, pct(inner.distance_upper_price()));
    put(*this, 13, pct(inner.potential_profit()));
    put(*this, 14, d2(inner.leverage_ratio()));
    put(*this, 15, inner.in_out_ner() != 0 ? tr("界外") : tr("界内"));
    put(*this, 16, pct(inner.potential_loss()));
    put(*this, 17, d2(inner.effective_leverage()));
    put(*this, 18, pct(inner.outstanding_ratio()));
    put(*this, 19, d2(inner.implied_volatility()));
    put(*this, 20, d2(inner.hedge_value()));
    put(*this, 21, u2(inner.outstanding_quantity()));
}

// ---- Index ----

CQuoteDetailInfoHKStockIndexWidget::CQuoteDetailInfoHKStockIndexWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "8";
}

void CQuoteDetailInfoHKStockIndexWidget::updateSnapShot(SnapshotPtr snapshot)
{
    m_snapShot = snapshot;
    const auto local = snapshot ? tradehelper::toLocalIndexSnapshot(snapshot) : nullptr;
    if (!local) {
        return;
    }
    const auto& index = local->index();
    showCommon(*this, *local, index.preclose(), false);
    put(*this, 3, u2(local->turnover()));
    put(*this, 6, pct(index.amplitude()));
    put(*this, 7, QString::number(index.advance()));
    put(*this, 8, QString::number(index.flat_flate()));
    put(*this, 9, QString::number(index.decline()));
}

// ---- Futures ----

CQuoteDetailInfoFutureWidget::CQuoteDetailInfoFutureWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "1";
}

void CQuoteDetailInfoFutureWidget::updateInstInfo(InstrumentPtr instrument)
{
    const bool first = m_vecItems.empty();
    buildItems(instrument);
    if (first) {
        for (int id : {1, 2, 4, 5, 6}) {
            if (CInfoItem* item = findItem(id)) {
                item->setFitFont(true);
            }
        }
    }
}

namespace {

bool isSpread(const CQuoteDetailInfoBase::InstrumentPtr& instrument)
{
    return instrument && instrument->has_future() && instrument->future().is_spread();
}

}  // namespace

void CQuoteDetailInfoFutureWidget::updateQuoteBs(BasicInfoPtr basic)
{
    if (!m_instInfo || !basic) {
        return;
    }
    m_quoteBs = basic;
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, categoryOf(m_instInfo));
    if (!local) {
        return;
    }
    const QString text = formatNumber(local->pre_close(), static_cast<int>(basic->common_info().precision()));
    put(*this, 5, text);
    put(*this, 6, isSpread(m_instInfo) ? QStringLiteral("--") : text);
}

void CQuoteDetailInfoFutureWidget::updateSnapShot(SnapshotPtr snapshot)
{
    if (!m_instInfo || !snapshot) {
        return;
    }
    m_snapShot = snapshot;
    const auto local = tradehelper::toLocalFutureSnapshot(snapshot, categoryOf(m_instInfo));
    if (!local) {
        return;
    }
    const int precision = static_cast<int>(snapshot->common_info().precision());
    const double settlement = local->has_future() ? local->future().settlement_price() : 0.0;
    const bool spread = isSpread(m_instInfo);
    const QString dash = QStringLiteral("--");
    put(*this, 1, formatNumber(local->high(), precision), local->high(), settlement);
    put(*this, 2, formatNumber(local->open(), precision), local->open(), settlement);
    put(*this, 3, QString::number(static_cast<qulonglong>(local->volume())));
    put(*this, 4, formatNumber(local->low(), precision), local->low(), settlement);
    put(*this, 5, formatNumber(settlement, precision));
    put(*this, 6, spread ? dash : formatNumber(settlement, precision));
    put(*this, 7, spread ? dash : QString::number(static_cast<qulonglong>(local->future().open_interrest())));
    put(*this, 8, spread ? dash : QString::number(static_cast<qlonglong>(local->daily_increase())));
}

void CQuoteDetailInfoFutureWidget::updateKLineMinData(KlineMinPtr bar)
{
    if (!m_snapShot || !m_instInfo || !bar) {
        return;
    }
    const double average =
        static_cast<double>(bar->average()) / std::pow(10.0, static_cast<double>(m_snapShot->common_info().precision()));
    const auto local = tradehelper::toLocalFutureSnapshot(m_snapShot, categoryOf(m_instInfo));
    const double settlement = local && local->has_future() ? local->future().settlement_price() : 0.0;
    put(*this, 9, p3(average), average, settlement);
}

// ---- Forex ----

CQuoteDetailInfoForexWidget::CQuoteDetailInfoForexWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "14";
}

void CQuoteDetailInfoForexWidget::updateQuoteBs(BasicInfoPtr basic)
{
    if (!m_instInfo || !basic) {
        return;
    }
    m_quoteBs = basic;
    const auto local = tradehelper::toLocalQuoteSnapshot(basic, categoryOf(m_instInfo));
    if (!local) {
        return;
    }
    const double preclose = local->last();
    m_dAsk = m_dBid = m_dPreAsk = m_dPreBid = preclose;
    const QString text = formatNumber(preclose, static_cast<int>(m_instInfo->precision()));
    put(*this, 1, text, preclose, preclose);
    put(*this, 4, text, preclose, preclose);
}

void CQuoteDetailInfoForexWidget::updateSnapShot(SnapshotPtr snapshot)
{
    if (!snapshot) {
        return;
    }
    m_snapShot = snapshot;
    const auto local = tradehelper::toLocalForexSnapshot(snapshot);
    if (!local) {
        return;
    }
    m_dPreAsk = m_dAsk;
    m_dPreBid = m_dBid;
    m_dAsk = local->forexs().ask();
    m_dBid = local->forexs().bid();
    const int precision = static_cast<int>(snapshot->common_info().precision());
    put(*this, 1, formatNumber(m_dBid, precision), m_dBid, m_dPreBid);
    put(*this, 2, formatNumber(local->high(), precision), local->high(), local->close());
    put(*this, 3, QString::number(static_cast<qlonglong>(local->forexs().spread())));
    put(*this, 4, formatNumber(m_dAsk, precision), m_dAsk, m_dPreAsk);
    put(*this, 5, formatNumber(local->low(), precision), local->low(), local->close());
}

}  // namespace norva::pylon::ui
