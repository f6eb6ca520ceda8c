/*
 * Holds the rows and models of two related-instrument lists, one for contracts and one for stocks.
 * Setters convert the incoming quote records into plain doubles using the row's category, and the
 * getters turn those stored values into texts, sort values and colours when the table asks. Common
 * info and instrument therefore belong before basic info and snapshots: the first gives the key,
 * the second the category used in conversion. A snapshot replaces the figures, while basic info
 * fills in a last price only where none is known. The models describe just the columns, in the
 * same order as their rows.
 */
#include "ui/common/hpf_relate_model.h"

#include <QCoreApplication>
#include <QObject>

#include <cfloat>
#include <climits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

constexpr int kCategoryStocks = 1;
// Equals the starting value of m_nCategory in both row classes, so a row's quotes are converted
// with this category until setInstrument supplies the real one.
constexpr int kCategoryFuture = 2;
constexpr int kExchangeHkfe = 16;
constexpr int kFuturesSnapshotKind = 2;

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QLatin1String(key));
}

// Scaled prices at or below zero, or of 1e12 and more, are no price.
bool isMissingLast(double last)
{
    // A new row's last price of 0 counts as missing, which lets setBasicInfo show a price before
    // the first snapshot.
    return last < 0.00000001 || last > 1e12;
}

QString ratioText(double ratio)
{
    const QString text = uicore::formatNumber(ratio, 2, uicore::FormatPercent);
    // Only a rise gets a sign added here; zero and falls keep the text formatNumber returns.
    return ratio > 0 ? QStringLiteral("+") + text : text;
}

QString changeText(double change, int decimals)
{
    const QString text = uicore::formatNumber(change, decimals);
    return change > 0 ? QStringLiteral("+%1").arg(text) : QStringLiteral("%1").arg(text);
}

// Both models show the last price, the change ratio and the change side by side; `figure` counts
// from the first of them.
double figureValue(int figure, double last, double ratio, double change)
{
    // Callers subtract the column of their last price: stock column 3 comes in as 3 - 2 = 1 and
    // yields the ratio. The text columns come in negative and fall through to DBL_MAX.
    switch (figure) {
    case 0:
        return last;
    case 1:
        return ratio;
    case 2:
        return change;
    default:
        return DBL_MAX;
    }
}

// The same answers for both models' columns 1.. of the doubles.
void clearStyle(QString& backgroundKey, QString& frameKey)
{
    backgroundKey.clear();
    frameKey.clear();
}

}  // namespace

// CHpfRelateData

CHpfRelateData::CHpfRelateData() = default;
CHpfRelateData::~CHpfRelateData() = default;

QString CHpfRelateData::text(int column) const
{
    // Without common info the precision is unknown and prices are shown with no decimals.
    const int decimals = m_pCommonInfo ? static_cast<int>(m_pCommonInfo->precision()) : 0;
    switch (column) {
    case 0:
        // The instrument record wins over the stored name and is asked again on each call;
        // m_strName serves only while no record is set.
        return m_pInstrument ? tradehelper::getInstrumentName(m_pInstrument) : QString::fromStdString(m_strName);
    case 1:
        return uicore::formatNumber(m_dLast, decimals);
    case 2:
        return ratioText(m_dChangeRatio);
    case 3:
        return changeText(m_dChange, decimals);
    default:
        return QStringLiteral("-");
    }
}

int CHpfRelateData::intValue(int column) const
{
    Q_UNUSED(column);
    return INT_MAX;
}

double CHpfRelateData::doubleValue(int column) const
{
    return figureValue(column - 1, m_dLast, m_dChangeRatio, m_dChange);
}

qint64 CHpfRelateData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfRelateData::textColor(int column) const
{
    if (column >= 1 && column <= 3) {
        // Last price, ratio and change share one colour, taken from the change against 0, so the
        // three cells of a row cannot disagree.
        return getRiseFallColor(m_dChange, 0);
    }
    return skinColor("clr_noChange");
}

void CHpfRelateData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    clearStyle(backgroundKey, frameKey);
}

QString CHpfRelateData::key() const
{
    // Rows without common info all have the same empty key, so the common info must be set before
    // the row goes into a model by key.
    if (!m_pCommonInfo) {
        return QString();
    }
    // The exchange number becomes a character code, not digits: exchange 16 gives the single
    // character U+0010, not "16".
    return QString(QChar(static_cast<int>(m_pCommonInfo->exchange()))) +
           QString::fromStdString(m_pCommonInfo->product_code()) + QString::fromStdString(m_pCommonInfo->instr_code());
}

int CHpfRelateData::columnType(int column) const
{
    if (column == 0) {
        return QMetaType::QString;
    }
    return column >= 1 && column <= 3 ? QMetaType::Double : 0;
}

void CHpfRelateData::setCommonInfo(std::shared_ptr<norva::quote::QuoteCommonInfo> info)
{
    m_pCommonInfo = std::move(info);
}

void CHpfRelateData::setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    // Null is ignored, so a record once set can be replaced but not removed.
    if (!instrument || instrument == m_pInstrument) {
        return;
    }
    m_pInstrument = instrument;
    m_strName = tradehelper::getInstrumentName(instrument).toStdString();
    // Affects later conversions only; prices already stored are not converted again.
    m_nCategory = instrument->proc().category_type();
}

void CHpfRelateData::setBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, m_nCategory);
    // A name that is already there, for instance from the instrument record, is kept.
    if (m_strName.empty()) {
        m_strName = local->instr_name();
    }
    m_dPreviousClose = local->pre_close();
    // Basic info may arrive after a snapshot and must not overwrite its price: a last of 0 is
    // filled in, a last of 25.3 stays. The previous close is replaced either way.
    if (isMissingLast(m_dLast)) {
        m_dLast = tradehelper::toLocalQuoteSnapshot(basic, m_nCategory)->last();
    }
}

void CHpfRelateData::setSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    if (!snapshot || !tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return;
    }
    const auto futures = tradehelper::toLocalFutureSnapshot(snapshot, kFuturesSnapshotKind);
    m_dChange = futures->rise_fall();
    m_dChangeRatio = futures->r_f_ratio();
    // A snapshot without a futures part resets the settlement price to 0 instead of keeping the
    // earlier one.
    m_dSettlementPrice = futures->has_future() ? futures->future().settlement_price() : 0;
    // The last price comes from a separate conversion that depends on the category, unlike the
    // change and ratio above. It is stored even if missing, and the next basic info can then fill
    // it.
    m_dLast = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, m_nCategory)->last();
}

// CHpfRelateStockData

CHpfRelateStockData::CHpfRelateStockData() = default;
CHpfRelateStockData::~CHpfRelateStockData() = default;

QString CHpfRelateStockData::text(int column) const
{
    switch (column) {
    case 0:
        return QString::fromStdString(m_strInstrumentCode);
    // The name is sought in three steps: the record set on the row, then the contract data looked
    // up by the basic info's exchange and code, then the stored name. The data center and its
    // contract data may each be absent, hence the null tests on the way.
    case 1: {
        if (m_pInstrument) {
            return tradehelper::getInstrumentName(m_pInstrument);
        }
        if (m_pBasicInfo) {
            const auto center = tradehelper::providedDataCenter();
            const auto contracts = center ? center->getContractData() : nullptr;
            const auto& common = m_pBasicInfo->common_info();
            if (const auto found = contracts ? contracts->findInstrument(common.exchange(), common.instr_code()) : nullptr) {
                return tradehelper::getInstrumentName(found);
            }
        }
        return QString::fromStdString(m_strName);
    }
    case 2:
        return uicore::formatNumber(m_dLast, priceDecimals(0));
    case 3:
        return ratioText(m_dChangeRatio);
    case 4:
        return changeText(m_dChange, priceDecimals(m_dChange));
    default:
        return QStringLiteral("-");
    }
}

// Can return null. A record found in the contract data is not stored, so the lookup is repeated on
// each call until setInstrument is given one.
std::shared_ptr<norva::common::InstrumentInfo> CHpfRelateStockData::shownInstrument() const
{
    if (m_pInstrument || !m_pCommonInfo) {
        return m_pInstrument;
    }
    const auto center = tradehelper::providedDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    return contracts ? contracts->findInstrument(m_pCommonInfo->exchange(), m_pCommonInfo->instr_code()) : nullptr;
}

int CHpfRelateStockData::priceDecimals(double change) const
{
    constexpr int kDecimals = 3;
    const auto instrument = shownInstrument();
    // Only an instrument of category 1 gets decimals that depend on its price and change; a row
    // with no known instrument, or with another category, shows three.
    return instrument && instrument->proc().category_type() == kCategoryStocks
               ? tradehelper::tradedChangeDecimals(*instrument, m_dLast, change)
               : kDecimals;
}

int CHpfRelateStockData::intValue(int column) const
{
    Q_UNUSED(column);
    return INT_MAX;
}

double CHpfRelateStockData::doubleValue(int column) const
{
    // The last price is in column 2 here, one further than in CHpfRelateData, because the code has
    // its own column.
    return figureValue(column - 2, m_dLast, m_dChangeRatio, m_dChange);
}

qint64 CHpfRelateStockData::int64Value(int column) const
{
    Q_UNUSED(column);
    return LLONG_MAX;
}

const QColor& CHpfRelateStockData::textColor(int column) const
{
    if (column == 2) {
        // The last price is coloured against a reference price, not by the change. For futures on
        // exchange 16 that is the settlement price: with last 101, settlement 100 and previous
        // close 102, the comparison is 101 with 100. Other rows compare with the previous close.
        const bool futures = m_pCommonInfo && m_pCommonInfo->exchange() == kExchangeHkfe && m_nCategory == kCategoryFuture;
        return getRiseFallColor(m_dLast, futures ? m_dSettlementPrice : m_dPreviousClose);
    }
    if (column == 3 || column == 4) {
        return getRiseFallColor(m_dChange, 0);
    }
    return skinColor("clr_noChange");
}

void CHpfRelateStockData::cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const
{
    Q_UNUSED(column);
    Q_UNUSED(viewIndex);
    clearStyle(backgroundKey, frameKey);
}

QString CHpfRelateStockData::key() const
{
    // The exchange is not part of this key, so instrument codes have to be unique within one
    // model.
    return m_pCommonInfo ? QString::fromLocal8Bit(m_pCommonInfo->instr_code().c_str()) : QString();
}

int CHpfRelateStockData::columnType(int column) const
{
    if (column == 0 || column == 1) {
        return QMetaType::QString;
    }
    return column >= 2 && column <= 4 ? QMetaType::Double : 0;
}

void CHpfRelateStockData::setCommonInfo(std::shared_ptr<norva::quote::QuoteCommonInfo> info)
{
    m_pCommonInfo = std::move(info);
}

void CHpfRelateStockData::setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    if (!instrument || instrument == m_pInstrument) {
        return;
    }
    // Sets name and category but not the code shown in column 0; that comes from setBaseInfo or
    // setBasicInfo.
    m_pInstrument = instrument;
    m_strName = tradehelper::getInstrumentName(instrument).toStdString();
    m_nCategory = instrument->proc().category_type();
}

void CHpfRelateStockData::setBaseInfo(const std::shared_ptr<norva::common::InstrBaseInfo>& base)
{
    if (!base) {
        return;
    }
    // Code and name are overwritten unconditionally here, whereas setBasicInfo only fills them
    // when empty.
    m_strInstrumentCode = base->instr_code();
    m_strName = tradehelper::getInstrumentName(base).toStdString();
}

void CHpfRelateStockData::setBasicInfo(const std::shared_ptr<norva::quote::QuoteBasicInfo>& basic)
{
    if (!basic) {
        return;
    }
    // Kept because text() needs its exchange and code to look up the name while no instrument is
    // set.
    m_pBasicInfo = basic;
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, m_nCategory);
    // The code is taken from the row's common info, so it stays empty if setCommonInfo has not run
    // yet.
    if (m_strInstrumentCode.empty() && m_pCommonInfo) {
        m_strInstrumentCode = m_pCommonInfo->instr_code();
    }
    if (m_strName.empty()) {
        m_strName = local->instr_name();
    }
    m_dPreviousClose = local->pre_close();
    if (isMissingLast(m_dLast)) {
        m_dLast = tradehelper::toLocalQuoteSnapshot(basic, m_nCategory)->last();
    }
}

void CHpfRelateStockData::setSnapshot(const std::shared_ptr<norva::quote::QuoteSnapshot>& snapshot)
{
    // A rejected snapshot changes nothing, so the row keeps its earlier figures.
    if (!snapshot || !tradehelper::isSubQuoteTypeMatched(snapshot, true)) {
        return;
    }
    const auto futures = tradehelper::toLocalFutureSnapshot(snapshot, kFuturesSnapshotKind);
    m_dChange = futures->rise_fall();
    m_dChangeRatio = futures->r_f_ratio();
    m_dSettlementPrice = futures->has_future() ? futures->future().settlement_price() : 0;
    m_dLast = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, m_nCategory)->last();
}

// The models

CHpfRelateModel::CHpfRelateModel(bool appendMode) : CStripedHpfTableModel(appendMode) {}

// The order must match CHpfRelateData::text, since header and cells are tied together only by the
// column number.
QString CHpfRelateModel::headerText(int column) const
{
    switch (column) {
    case 0:
        return QObject::tr("合约名称");
    case 1:
        return QObject::tr("最新价");
    case 2:
        return QObject::tr("涨跌幅");
    case 3:
        return QObject::tr("涨跌额");
    default:
        return QString();
    }
}

// Repeats the types of CHpfRelateData::columnType; the two must be changed together. Tables align
// by the model's answer, so Double is what makes the three figures number columns.
int CHpfRelateModel::columnType(int column) const
{
    if (column == 0) {
        return QMetaType::QString;
    }
    return column >= 1 && column <= 3 ? QMetaType::Double : 0;
}

CHpfRelateStockModel::CHpfRelateStockModel(bool appendMode) : CStripedHpfTableModel(appendMode) {}

QString CHpfRelateStockModel::headerText(int column) const
{
    switch (column) {
    case 0:
        return QObject::tr("代码");
    case 1:
        return QObject::tr("名称");
    case 2:
        return QObject::tr("最新价");
    case 3:
        // A sixth of the instrument page's column: its own word, short enough in every language.
        return QCoreApplication::translate("norva::pylon::ui::CHpfRelateStockModel", "涨跌幅");
    case 4:
        return QObject::tr("涨跌额");
    default:
        return QString();
    }
}

// Must agree with CHpfRelateStockData::columnType: two text columns, then three figures, and 0 for
// any column outside 0 to 4.
int CHpfRelateStockModel::columnType(int column) const
{
    if (column == 0 || column == 1) {
        return QMetaType::QString;
    }
    return column >= 2 && column <= 4 ? QMetaType::Double : 0;
}

}  // namespace norva::pylon::ui
