/*
 * Turns quote messages into the texts of the detail grids. Each class sets its product key and,
 * where it has one, its lot field id in the constructor; its update methods then convert a message
 * with tradehelper and write the figures to items by field id. Most grids list their figures as
 * row tables for putRows, which formats them and colours some against a reference price. The last
 * message is kept in the base's members, so texts can be written again and later updates can read
 * it. Futures and forex basic information needs the instrument stored first, as its category
 * steers the conversion.
 */
#include "ui/uiPannel/report/quote_detail_info_widgets.h"

#include <QDateTime>

#include <cmath>
#include <initializer_list>

#include "bussiness/calculator/tradehelper/market_predicates.h"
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

// Basic information is converted under the stock category for funds and warrants too; futures and
// forex pass the instrument's own category.
constexpr int kStockCategory = 1;
constexpr int kIndexCategory = 8;

// The value formats of the grids: prices (as every screen reads the instrument's), two and three
// decimals, Chinese units, percent and whole numbers.
enum class Format
{
    // A zero prints as a number here; rows that should show a dash instead use Price.
    P,
    Price,  // P, "--" for no price: the day's range of a stock not traded yet today ends at 0
    D2,
    D3,
    U2,
    Pct,
    // The cast drops the fraction, so 12.9 shows as 12.
    Int,
};

// The decimals of a grid's prices: fixed ones (three; an index's precision), or a stock's by
// tradehelper::tradedPriceDecimals at each price of its exchange.
struct PriceDigits
{
    // Read only while fixed is negative; the index grid therefore passes 0.
    int exchange = 0;
    // Zero or more is used as it stands, a negative number asks for decimals by price. The default
    // of three serves the warrant, CBBC and inline warrant grids, which pass no digits.
    int fixed = 3;

    // Asked anew for each price, so the high and the low of one stock may show different decimals.
    // With fixed at 2 the answer is 2 at any price; with -1 it comes from tradedPriceDecimals.
    int of(double price) const
    {
        return fixed >= 0 ? fixed : tradehelper::tradedPriceDecimals(exchange, kStockCategory, 3, price);
    }
};

// Reads the exchange from the message itself, not from the converted record. Callers dereference
// the message only after its conversion gave a record, which rules out a null one.
PriceDigits stockDigits(const norva::quote::QuoteSnapshot& snapshot)
{
    return PriceDigits{static_cast<int>(snapshot.common_info().exchange()), -1};
}

// The digits matter to P and Price alone; the other formats carry their own decimals.
QString formatted(Format format, double value, const PriceDigits& digits = {})
{
    switch (format) {
        case Format::P:
            return formatNumber(value, digits.of(value));
        case Format::Price:
            return tradehelper::isValidPrice(value) ? formatNumber(value, digits.of(value)) : QStringLiteral("--");
        case Format::D2:
            return formatNumber(value, 2);
        case Format::D3:
            return formatNumber(value, 3);
        case Format::U2:
            return formatNumber(value, 2, uicore::FormatChineseUnits);
        case Format::Pct:
            return formatNumber(value, 2, uicore::FormatPercent);
        case Format::Int:
            return QString::number(static_cast<qlonglong>(value));
    }
    // Every enumerator returns inside the switch; this serves a value outside the enum.
    return QString();
}

// One figure of a grid; a row against the reference is coloured by it.
struct Row
{
    // The members are filled by position in the row tables. The flag comes last with a default, so
    // an uncoloured row is written with three values and a coloured one ends in kRef.
    int id;
    Format format;
    double value;
    bool againstReference = false;
};
constexpr bool kRef = true;

// Keeps the day and drops the time: "2025-03-07 00:00:00" gives "2025/03/07". The whole pattern
// must match, so "2025-03-07" without a time does not parse and gives "0000/00/00".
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
        // The unrounded numbers are compared, not the texts, so a difference too small for the
        // shown decimals still reaches the comparison.
        item->setValueColor(grid.compareColorKey(value, reference));
    }
}

// The reference counts only for rows marked kRef; a table without such rows may pass 0, as the
// basic information does. Rows are written in order, so a later row or a later put with the same
// id replaces the earlier text.
void putRows(const CQuoteDetailInfoBase& grid, double reference, std::initializer_list<Row> rows,
             const PriceDigits& digits = {})
{
    for (const Row& row : rows) {
        // A figure in units reads whole, rounded to its unit, where its decimals would cut its title.
        if (row.format == Format::U2 && !row.againstReference) {
            // Goes to the item directly, since put has no parameter for the rounded text. The item
            // chooses between the two forms by its room.
            if (CInfoItem* item = grid.findItem(row.id)) {
                item->setValue(formatted(row.format, row.value), formatNumber(row.value, 0, uicore::FormatChineseUnits));
            }
            // Without this the row would go on to put, which sets the text again without its
            // rounded form.
            continue;
        }
        if (row.againstReference) {
            put(grid, row.id, formatted(row.format, row.value, digits), row.value, reference);
        } else {
            put(grid, row.id, formatted(row.format, row.value, digits));
        }
    }
}

void showDate(const CQuoteDetailInfoBase& grid, int id, const std::string& stored)
{
    // The flag is set ahead of the text, because setFitFont only stores it and does not lay out
    // the item.
    if (CInfoItem* item = grid.findItem(id)) {
        item->setFitFont(true);
        item->setValue(dateText(stored));
    }
}

// Ids 1, 2, 4 and 5 of every stock-page grid; 3 and 6 (volume, turnover) unless an index.
void showCommon(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteSnapshot& local, double preclose,
                bool volumeAndTurnover, const PriceDigits& digits = {})
{
    // High and low use Price and the open uses P: before the first trade the range shows dashes,
    // while an open of 0 is printed as a number.
    putRows(grid, preclose,
            {{1, Format::Price, local.high(), kRef}, {2, Format::P, local.open(), kRef},
             {4, Format::Price, local.low(), kRef}, {5, Format::P, preclose}},
            digits);
    // The index grid must pass false: it has turnover at 3 and amplitude at 6, where this block
    // would write volume and turnover.
    if (volumeAndTurnover) {
        putRows(grid, preclose,
                {{3, Format::U2, static_cast<double>(local.volume())}, {6, Format::U2, local.turnover()}});
    }
}

// Keeps the message and gives it converted; null without a message or when it does not convert.
tradehelper::LocalSnapshotPtr hold(CQuoteDetailInfoBase::SnapshotPtr& held,
                                   const CQuoteDetailInfoBase::SnapshotPtr& snapshot,
                                   tradehelper::LocalSnapshotPtr (*convert)(tradehelper::SnapshotPtr))
{
    // Stored before the conversion, so a null message clears the held one and a message that does
    // not convert is still held. In both cases the callers return early and the items keep their
    // texts.
    held = snapshot;
    return snapshot ? convert(snapshot) : nullptr;
}

// Has no converter parameter, because its callers all read the stock part of the record.
std::shared_ptr<calc::LocalQuoteBasicInfo> hold(CQuoteDetailInfoBase::BasicInfoPtr& held,
                                                const CQuoteDetailInfoBase::BasicInfoPtr& basic)
{
    held = basic;
    return basic ? tradehelper::toLocalQuoteBasicInfo(basic, kStockCategory) : nullptr;
}

// The lot size, maturity and last trading day of a warrant, CBBC or inline warrant.
void showListing(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteBasicInfo* local, int maturityId,
                 int lastDayId)
{
    if (!local) {
        return;
    }
    // The message's lot size is only the fallback here; showBoardLot prefers the instrument's
    // board lot and finds the item by the grid's lot field id.
    grid.showBoardLot(local->stock().lot_size());
    showDate(grid, maturityId, local->stock().maturity_date());
    showDate(grid, lastDayId, local->stock().lasttradeday());
}

QString currencyName(const calc::LocalStockBasicInfo& stock)
{
    // The field is named by a string, which the compiler does not check: renaming trade_currency
    // in the message means changing it here as well.
    return QString::fromStdString(utils::GetEnumValueName(stock, "trade_currency", static_cast<int>(stock.trade_currency())));
}

int categoryOf(const CQuoteDetailInfoBase::InstrumentPtr& instrument)
{
    // The category is 0 without an instrument. The futures and forex methods that call this return
    // earlier on a null instrument, so they do not pass that 0 on.
    return instrument ? static_cast<int>(instrument->proc().category_type()) : 0;
}

// Ids 7 to 10 of the stock and fund grids: amplitude, average, turnover rate and committee, from the
// stock or the fund member of a snapshot.
template <class Member>
void showActivity(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteSnapshot& local, const Member& member,
                  const PriceDigits& digits)
{
    // A template because the stock and fund parts are different types that share these accessor
    // names. The member's previous close is the reference for both tables.
    showCommon(grid, local, member.preclose(), true, digits);
    putRows(grid, member.preclose(),
            {{7, Format::Pct, member.amplitude()}, {8, Format::P, local.average(), kRef},
             {9, Format::Pct, member.turnover_rate()}, {10, Format::Pct, member.committee()}},
            digits);
    // A range with an end at no price gives no amplitude.
    if (!tradehelper::isValidPrice(local.high()) || !tradehelper::isValidPrice(local.low())) {
        // Must follow putRows, which has already written the number to id 7. With a high of 10.5
        // and a low of 0, the computed amplitude is replaced by the dash.
        put(grid, 7, QStringLiteral("--"));
    }
}

// Keeps the snapshot and shows the rows both stock grids share, 1 to 10 and 12 to 15; gives the
// converted record for the rest, null when there is none.
tradehelper::LocalSnapshotPtr showStockSnapshot(const CQuoteDetailInfoBase& grid, CQuoteDetailInfoBase::SnapshotPtr& held,
                                                const CQuoteDetailInfoBase::SnapshotPtr& snapshot)
{
    auto local = hold(held, snapshot, tradehelper::toLocalStockSnapshot);
    if (!local) {
        return nullptr;
    }
    // Refers into the converted record, so local has to stay alive while stock is in use.
    const calc::LocalStockSnapshot& stock = local->stock();
    showActivity(grid, *local, stock, stockDigits(*snapshot));
    // A ratio of zero or less shows the word for a loss instead of a number. This is a free
    // function without a tr of its own, so both stock grids take the text from the Hong Kong
    // class's translation context.
    put(grid, 12,
        stock.pe_ttm_ratio() <= 0 ? CQuoteDetailInfoHKStockWidget::tr("亏损")
                                  : formatted(Format::D2, stock.pe_ttm_ratio()));
    putRows(grid, stock.preclose(),
            {{13, Format::D2, stock.quantity_ratio()},
             {14, Format::U2, static_cast<double>(stock.circular_market_val())},
             {15, Format::D2, stock.pb_ratio()}});
    // The caller adds its own ids, 18 to 22, from this record and so need not convert the message
    // again.
    return local;
}

// The same for the fund grids: rows 1 to 10.
tradehelper::LocalSnapshotPtr showFundSnapshot(const CQuoteDetailInfoBase& grid, CQuoteDetailInfoBase::SnapshotPtr& held,
                                               const CQuoteDetailInfoBase::SnapshotPtr& snapshot)
{
    auto local = hold(held, snapshot, tradehelper::toLocalFundSnapshot);
    if (local) {
        // The fund figures are in the trst part of the record; the decimals follow the exchange by
        // price, as for stocks.
        showActivity(grid, *local, local->trst(), stockDigits(*snapshot));
    }
    return local;
}

// The fund basic info: outstanding shares at 11 and the lot at 12 on both fund grids, the issued
// shares and the trade currency where each grid has them.
void showFundBasic(const CQuoteDetailInfoBase& grid, const calc::LocalQuoteBasicInfo* local, int issuedId,
                   int currencyId)
{
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    // No row here is coloured, so the reference of 0 is not used.
    putRows(grid, 0,
            {{11, Format::U2, static_cast<double>(stock.outstanding_shares())},
             {issuedId, Format::U2, static_cast<double>(stock.issued_shares())}});
    // The lot does not go through the table, as the instrument's board lot has precedence over
    // this figure.
    grid.showBoardLot(stock.lot_size());
    put(grid, currencyId, currencyName(stock));
}

// The terms warrants and CBBCs share: strike and leverage at 7 and 8, then from firstId on the
// conversion ratio, premium, outstanding ratio, conversion price, make point and outstanding quantity.
template <class Member>
void showTerms(const CQuoteDetailInfoBase& grid, const Member& member, int firstId)
{
    // The block takes six ids in a row from firstId: 12 to 17 for warrants, 10 to 15 for CBBCs.
    // Adding a term at the end would run into 18, the warrant's hedge value, or 16, the CBBC's
    // maturity. Prices keep the default three decimals.
    putRows(grid, member.preclose(),
            {{7, Format::P, member.strikeprice()},
             {8, Format::D2, member.leverage_ratio()},
             {firstId, Format::D2, member.conversion_ratio()},
             {firstId + 1, Format::Pct, member.premium()},
             {firstId + 2, Format::Pct, member.outstanding_ratio()},
             {firstId + 3, Format::P, member.conversion_price()},
             {firstId + 4, Format::P, member.make_point()},
             {firstId + 5, Format::U2, member.outstanding_quantity()}});
}

}  // namespace

// ---- Hong Kong and US stocks ----

CQuoteDetailInfoHKStockWidget::CQuoteDetailInfoHKStockWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    // The key has to be in place before the items are built, since it selects the fields of the
    // grid.
    m_strProductKey = "6";
    // No row table of the two stock grids writes id 17, so a snapshot does not overwrite the lot.
    m_nLotFieldId = 17;
}

void CQuoteDetailInfoHKStockWidget::updateQuoteBs(BasicInfoPtr basic)
{
    const auto local = hold(m_quoteBs, basic);
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    // Ids 11 and 16 are the gaps the snapshot tables leave, so the two kinds of message can arrive
    // in either order.
    putRows(*this, 0,
            {{11, Format::U2, static_cast<double>(stock.outstanding_shares())},
             {16, Format::U2, static_cast<double>(stock.issued_shares())}});
    showBoardLot(stock.lot_size());
}

void CQuoteDetailInfoHKStockWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = showStockSnapshot(*this, m_snapShot, snapshot);
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    putRows(*this, stock.preclose(),
            {{18, Format::Pct, stock.dividend_ratio_ttm()},
             {19, Format::U2, static_cast<double>(stock.total_market_val())},
             {20, Format::D2, stock.dividend_ttm()},
             {21, Format::P, stock.lowest52weeks_price(), kRef},
             {22, Format::P, stock.highest52weeks_price(), kRef}},
            stockDigits(*snapshot));
}

// Replays the held messages so that texts made by tr, such as the loss word, are produced again.
// The parameters are taken by value, so hold assigns the member from a copy and passing the member
// itself works. updateSnapShot is virtual, so a US grid runs its own table.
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
    // The Hong Kong constructor has already run and set "6"; this replaces the key, while the lot
    // field id 17 stays in force.
    m_strProductKey = "12";
}

void CQuoteDetailInfoUSStockWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = showStockSnapshot(*this, m_snapShot, snapshot);
    if (!local) {
        return;
    }
    const auto& stock = local->stock();
    // The ids mean other figures than on the Hong Kong grid: 20 is the 52-week high here and the
    // dividend there, and 18 is the dividend here and its ratio there. The 52-week prices carry no
    // colour on this grid.
    putRows(*this, stock.preclose(),
            {{18, Format::D3, stock.dividend_ttm()},
             {19, Format::U2, static_cast<double>(stock.total_market_val())},
             {20, Format::P, stock.highest52weeks_price()},
             {21, Format::Pct, stock.dividend_ratio_ttm()},
             {22, Format::P, stock.lowest52weeks_price()}},
            stockDigits(*snapshot));
}

// ---- Funds ----

CQuoteDetailInfoHKFundWidget::CQuoteDetailInfoHKFundWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "7";
    // On the stock grids 12 is the earnings ratio, so the fund tables leave that id out.
    m_nLotFieldId = 12;
}

void CQuoteDetailInfoHKFundWidget::updateQuoteBs(BasicInfoPtr basic)
{
    // The record returned by hold is a temporary that lives until the end of this statement, so
    // the raw pointer is valid throughout the call and must not be kept. Issued shares go to 15
    // and the currency to 14.
    showFundBasic(*this, hold(m_quoteBs, basic).get(), 15, 14);
}

void CQuoteDetailInfoHKFundWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = showFundSnapshot(*this, m_snapShot, snapshot);
    if (!local) {
        return;
    }
    const auto& trst = local->trst();
    // Id 13 is the quantity ratio here; the US fund grid has the issued shares there.
    putRows(*this, trst.preclose(),
            {{13, Format::D2, trst.quantity_ratio()},
             {16, Format::D2, trst.dividend_ttm()},
             {17, Format::P, trst.lowest52weeks_price(), kRef},
             {18, Format::P, trst.highest52weeks_price(), kRef},
             {19, Format::Pct, trst.dividend_ratio_ttm()}},
            stockDigits(*snapshot));
}

CQuoteDetailInfoUSFundWidget::CQuoteDetailInfoUSFundWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "13";
    m_nLotFieldId = 12;
}

void CQuoteDetailInfoUSFundWidget::updateQuoteBs(BasicInfoPtr basic)
{
    // Id 11 carries the outstanding shares, as the Hong Kong fund grid; the snapshot's volume
    // ratio would overwrite it on every push.
    showFundBasic(*this, hold(m_quoteBs, basic).get(), 13, 14);
}

void CQuoteDetailInfoUSFundWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = showFundSnapshot(*this, m_snapShot, snapshot);
    if (!local) {
        return;
    }
    const auto& trst = local->trst();
    putRows(*this, trst.preclose(),
            {{15, Format::P, trst.highest52weeks_price(), kRef},
             {16, Format::P, trst.lowest52weeks_price(), kRef}},
            stockDigits(*snapshot));
}

// ---- Warrants, CBBCs and inline warrants ----

CQuoteDetailInfoHKWarrantWidget::CQuoteDetailInfoHKWarrantWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "9";
    // Id 9 is the turnover rate on stock and fund grids; this grid does not call showActivity,
    // which would overwrite the lot.
    m_nLotFieldId = 9;
}

void CQuoteDetailInfoHKWarrantWidget::updateQuoteBs(BasicInfoPtr basic)
{
    showListing(*this, hold(m_quoteBs, basic).get(), 19, 20);
}

void CQuoteDetailInfoHKWarrantWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = hold(m_snapShot, snapshot, tradehelper::toLocalWarrantSnapshot);
    if (!local) {
        return;
    }
    const auto& warrant = local->warrant();
    // No digits are passed, so prices here have three decimals whatever their size.
    showCommon(*this, *local, warrant.preclose(), true);
    showTerms(*this, warrant, 12);
    // Fills the ids showTerms leaves free: 10 and 11 before its block of 12 to 17, and 18 after
    // it. Ids 19 and 20 belong to the dates of the basic information.
    putRows(*this, warrant.preclose(),
            {{10, Format::D2, warrant.implied_volatility()},
             {11, Format::D2, warrant.effective_leverage()},
             {18, Format::D2, warrant.hedge_value()}});
}

CQuoteDetailInfoHKBullBearWidget::CQuoteDetailInfoHKBullBearWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "10";
    m_nLotFieldId = 9;
}

void CQuoteDetailInfoHKBullBearWidget::updateQuoteBs(BasicInfoPtr basic)
{
    showListing(*this, hold(m_quoteBs, basic).get(), 16, 17);
}

void CQuoteDetailInfoHKBullBearWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = hold(m_snapShot, snapshot, tradehelper::toLocalCBBCSnapshot);
    if (!local) {
        return;
    }
    showCommon(*this, *local, local->cbbc().preclose(), true);
    // The block covers 10 to 15, directly before the dates at 16 and 17; id 9 stays with the lot.
    showTerms(*this, local->cbbc(), 10);
}

CQuoteDetailInfoHKInsideCertificateWidget::CQuoteDetailInfoHKInsideCertificateWidget(QWidget* parent)
    : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "11";
    m_nLotFieldId = 12;
}

void CQuoteDetailInfoHKInsideCertificateWidget::updateQuoteBs(BasicInfoPtr basic)
{
    showListing(*this, hold(m_quoteBs, basic).get(), 22, 23);
}

void CQuoteDetailInfoHKInsideCertificateWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = hold(m_snapShot, snapshot, tradehelper::toLocalInnerSnapshot);
    if (!local) {
        return;
    }
    const auto& inner = local->inner();
    showCommon(*this, *local, inner.preclose(), true);
    // Ids 12 and 15 are left out: the lot comes with the basic information, and 15 is a word
    // rather than a number and is written below.
    putRows(*this, inner.preclose(),
            {{7, Format::D2, inner.upper_price()},           {8, Format::Pct, inner.distance_lower_price()},
             {9, Format::D2, inner.conversion_ratio()},      {10, Format::D2, inner.lower_price()},
             {11, Format::Pct, inner.distance_upper_price()}, {13, Format::Pct, inner.potential_profit()},
             {14, Format::D2, inner.leverage_ratio()},       {16, Format::Pct, inner.potential_loss()},
             {17, Format::D2, inner.effective_leverage()},   {18, Format::Pct, inner.outstanding_ratio()},
             {19, Format::D2, inner.implied_volatility()},   {20, Format::D2, inner.hedge_value()},
             {21, Format::U2, inner.outstanding_quantity()}});
    // Any value other than zero counts as outside the range.
    put(*this, 15, inner.in_out_ner() != 0 ? tr("界外") : tr("界内"));
}

// ---- Index ----

CQuoteDetailInfoHKStockIndexWidget::CQuoteDetailInfoHKStockIndexWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    // The lot field id stays at 0, as this grid has no lot item.
    m_strProductKey = "8";
}

void CQuoteDetailInfoHKStockIndexWidget::updateSnapShot(SnapshotPtr snapshot)
{
    const auto local = hold(m_snapShot, snapshot, tradehelper::toLocalIndexSnapshot);
    if (!local) {
        return;
    }
    const auto& index = local->index();
    // The index's decimals come from the message's precision and are the same for all its prices,
    // unlike a stock's.
    showCommon(*this, *local, index.preclose(), false,
               PriceDigits{0, tradehelper::quotedPriceDecimals(
                                  kIndexCategory, static_cast<int>(snapshot->common_info().precision()), 3)});
    // Takes up ids 3 and 6, which showCommon was told to leave alone.
    putRows(*this, index.preclose(),
            {{3, Format::U2, local->turnover()},
             {6, Format::Pct, index.amplitude()},
             {7, Format::Int, static_cast<double>(index.advance())},
             {8, Format::Int, static_cast<double>(index.flat_flate())},
             {9, Format::Int, static_cast<double>(index.decline())}});
}

// ---- Futures ----

CQuoteDetailInfoFutureWidget::CQuoteDetailInfoFutureWidget(QWidget* parent) : CQuoteDetailInfoBase(parent)
{
    m_strProductKey = "1";
}

// Replaces the base's version, so it builds the items itself and shows no board lot.
void CQuoteDetailInfoFutureWidget::updateInstInfo(InstrumentPtr instrument)
{
    // Must be read before buildItems fills the list; afterwards a first call could not be told
    // from a later one.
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

// False for a null instrument or one without a futures part, so such an instrument is shown as an
// ordinary contract.
bool isSpread(const CQuoteDetailInfoBase::InstrumentPtr& instrument)
{
    return instrument && instrument->has_future() && instrument->future().is_spread();
}

}  // namespace

void CQuoteDetailInfoFutureWidget::updateQuoteBs(BasicInfoPtr basic)
{
    // Unlike hold, a null message leaves the held one in place. A message that comes before the
    // instrument is dropped, not kept for later.
    if (!m_instInfo || !basic) {
        return;
    }
    m_quoteBs = basic;
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, categoryOf(m_instInfo));
    if (!local) {
        return;
    }
    const QString text = formatNumber(local->pre_close(), static_cast<int>(basic->common_info().precision()));
    // The previous close stands at 5 and 6 until a snapshot arrives, which writes the settlement
    // price over both. Basic information that comes after a snapshot puts the previous close back.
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
    // Without a futures part the settlement is 0, and that 0 is then also the reference for
    // colouring high, open and low.
    const double settlement = local->has_future() ? local->future().settlement_price() : 0.0;
    const bool spread = isSpread(m_instInfo);
    const QString dash = QStringLiteral("--");
    put(*this, 1, formatNumber(local->high(), precision), local->high(), settlement);
    put(*this, 2, formatNumber(local->open(), precision), local->open(), settlement);
    // Volume is a plain whole number here, not shortened to units as on the stock grids.
    put(*this, 3, QString::number(static_cast<qulonglong>(local->volume())));
    put(*this, 4, formatNumber(local->low(), precision), local->low(), settlement);
    put(*this, 5, formatNumber(settlement, precision));
    // A spread shows dashes at 6, 7 and 8, while 5 still gets the settlement price.
    put(*this, 6, spread ? dash : formatNumber(settlement, precision));
    put(*this, 7, spread ? dash : QString::number(static_cast<qulonglong>(local->future().open_interrest())));
    put(*this, 8, spread ? dash : QString::number(static_cast<qlonglong>(local->daily_increase())));
}

void CQuoteDetailInfoFutureWidget::updateKLineMinData(KlineMinPtr bar)
{
    // The bar needs a held snapshot, which supplies both the precision and the settlement price to
    // colour against.
    if (!m_snapShot || !m_instInfo || !bar) {
        return;
    }
    // The bar's average is scaled by the precision's power of ten: 123450 at precision 2 is
    // 1234.5. The division is done in double to keep the fraction.
    const double average =
        static_cast<double>(bar->average()) / std::pow(10.0, static_cast<double>(m_snapShot->common_info().precision()));
    // Only the raw message is held, so it is converted again for the settlement price.
    const auto local = tradehelper::toLocalFutureSnapshot(m_snapShot, categoryOf(m_instInfo));
    const double settlement = local && local->has_future() ? local->future().settlement_price() : 0.0;
    // Uses the default digits, so the average has three decimals whatever the contract's
    // precision.
    put(*this, 9, formatted(Format::P, average), average, settlement);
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
    // The basic information is converted as a snapshot, and its last price serves as the previous
    // close.
    const auto local = tradehelper::toLocalQuoteSnapshot(basic, categoryOf(m_instInfo));
    if (!local) {
        return;
    }
    const double preclose = local->last();
    // Seeds all four prices alike, so the first snapshot's bid and ask are compared with the
    // previous close. Later basic information resets the comparison in the same way.
    m_dAsk = m_dBid = m_dPreAsk = m_dPreBid = preclose;
    const QString text = formatNumber(preclose, static_cast<int>(m_instInfo->precision()));
    // Value and reference are equal on purpose: until the first snapshot there is no movement to
    // show.
    put(*this, 1, text, preclose, preclose);
    put(*this, 4, text, preclose, preclose);
}

void CQuoteDetailInfoForexWidget::updateSnapShot(SnapshotPtr snapshot)
{
    // No instrument is needed here, as this converter takes no category and the precision comes
    // from the message.
    if (!snapshot) {
        return;
    }
    m_snapShot = snapshot;
    const auto local = tradehelper::toLocalForexSnapshot(snapshot);
    if (!local) {
        return;
    }
    // The shift must come before the new prices are stored, or each price would be compared with
    // itself. Asks of 1.1000, 1.1002 and 1.1002 give a rise on the second push and no change on
    // the third.
    m_dPreAsk = m_dAsk;
    m_dPreBid = m_dBid;
    m_dAsk = local->forexs().ask();
    m_dBid = local->forexs().bid();
    const int precision = static_cast<int>(snapshot->common_info().precision());
    put(*this, 1, formatNumber(m_dBid, precision), m_dBid, m_dPreBid);
    // High and low are coloured against the close, while bid and ask are coloured against the
    // snapshot before.
    put(*this, 2, formatNumber(local->high(), precision), local->high(), local->close());
    put(*this, 3, QString::number(static_cast<qlonglong>(local->forexs().spread())));
    put(*this, 4, formatNumber(m_dAsk, precision), m_dAsk, m_dPreAsk);
    put(*this, 5, formatNumber(local->low(), precision), local->low(), local->close());
}

}  // namespace norva::pylon::ui
