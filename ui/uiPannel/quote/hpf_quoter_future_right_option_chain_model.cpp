/*
 * Folds order book, snapshot and basic-info pushes into one option row of ten columns, and serves
 * such rows to a table. Each recalcData overload writes its figures into the row's fields and sets
 * cell backgrounds; text, intValue, doubleValue and textColor read those fields back, so a cell
 * shows what the pushes so far have left. The last price is kept apart by source, and
 * doubleValue(4) ranks snapshot before basic info before book. The category that setInstrumentInfo
 * takes from the contract steers how later pushes are converted. The model refreshes names by
 * swapping in clones of its rows.
 */
#include "ui/uiPannel/quote/hpf_quoter_future_right_option_chain_model.h"

#include <QMetaType>

#include <cfloat>
#include <climits>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "bussiness/calculator/tradehelper/shown_instrument_code.h"
#include "calc_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

// The index is the column number used in the switches below, so a reordered title needs the same
// change in those switches, isVolumeColumn and the column set passed to takeBookTop. The macro
// merely marks the text; columnTitle translates it at each call, under the same "QObject" context.
const char* const kTitles[CHpfQuoterFutureRightOptionChainData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "卖量"),   QT_TRANSLATE_NOOP("QObject", "卖一价"),
    QT_TRANSLATE_NOOP("QObject", "买一价"), QT_TRANSLATE_NOOP("QObject", "买量"),
    QT_TRANSLATE_NOOP("QObject", "最新价"), QT_TRANSLATE_NOOP("QObject", "最低价"),
    QT_TRANSLATE_NOOP("QObject", "最高价"), QT_TRANSLATE_NOOP("QObject", "昨收价"),
    QT_TRANSLATE_NOOP("QObject", "未平仓合约"), QT_TRANSLATE_NOOP("QObject", "成交量"),
};

// Returns a reference because textColor passes it on and rowBackground takes its address; a copy
// would leave both pointing at a dead temporary.
const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// Must name the same columns that intValue answers, since columnType declares exactly these as
// Int.
bool isVolumeColumn(int column)
{
    return column == 0 || column == 3 || column == 8 || column == 9;
}

// Drops the high half through the unsigned type, then reads the rest as signed: 3000000000 becomes
// 3000000000 - 4294967296 = -1294967296.
std::int32_t low32(std::uint64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

CHpfQuoterFutureRightOptionChainData::CHpfQuoterFutureRightOptionChainData() = default;
CHpfQuoterFutureRightOptionChainData::~CHpfQuoterFutureRightOptionChainData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterFutureRightOptionChainData::cloneRow() const
{
    // The fields are copied by hand. renameRowsFromContracts puts the clone in the row's place, so
    // a field added to the class but not here falls back to its default at the next rename.
    auto row = std::make_shared<CHpfQuoterFutureRightOptionChainData>();
    row->copyBaseFrom(*this);
    row->sInstrName = sInstrName;
    row->dBidPrice = dBidPrice;
    row->dAskPrice = dAskPrice;
    row->dYesterdayClose = dYesterdayClose;
    row->dYesterdaySet = dYesterdaySet;
    row->dRiseFall = dRiseFall;
    row->dHighest = dHighest;
    row->dLowest = dLowest;
    row->dSnapShotLast = dSnapShotLast;
    row->dBasicInfoLast = dBasicInfoLast;
    row->dBookLast = dBookLast;
    row->nBidVolume = nBidVolume;
    row->nAskVolume = nAskVolume;
    row->nDeal = nDeal;
    row->nOpenInterest = nOpenInterest;
    row->dPrevBidPrice = dPrevBidPrice;
    row->dPrevAskPrice = dPrevAskPrice;
    row->nPrevBidVolume = nPrevBidVolume;
    row->nPrevAskVolume = nPrevAskVolume;
    row->bSnapshotKnown = bSnapshotKnown;
    return row;
}

double CHpfQuoterFutureRightOptionChainData::referencePrice() const
{
    return tradehelper::isValidPrice(dYesterdaySet) ? dYesterdaySet : dYesterdayClose;
}

int CHpfQuoterFutureRightOptionChainData::precision() const
{
    // Without common info, prices are formatted with no decimals.
    return commonInfo ? static_cast<int>(commonInfo->precision()) : 0;
}

QString CHpfQuoterFutureRightOptionChainData::text(int column) const
{
    // The whole figure: the low 32 bits of a large volume read negative. A figure no push has
    // given yet is a blank, never a 0 that reads as a quote.
    const auto figure = [](bool known, auto value) { return known ? QString::number(value) : QString(); };
    switch (column) {
    case 0:
        // The price decides whether the volume is known: with a valid ask held, a volume of 0 is
        // printed as "0"; without one the cell is blank.
        return figure(tradehelper::isValidPrice(dAskPrice), nAskVolume);
    case 3:
        return figure(tradehelper::isValidPrice(dBidPrice), nBidVolume);
    case 8:
        // Basic info can give an open interest before any snapshot has come, hence the second
        // test. A 0 counts as a figure once a snapshot has been taken.
        return figure(bSnapshotKnown || nOpenInterest != 0, nOpenInterest);
    case 9:
        return figure(bSnapshotKnown, nDeal);
    default:
        // Takes in the price columns 1, 2 and 4 to 7. A column outside the table gets the dash
        // instead of a blank.
        if (column >= 0 && column < kColumnCount) {
            const double value = doubleValue(column);
            return tradehelper::isValidPrice(value) ? uicore::formatNumber(value, precision()) : QString();
        }
        return QStringLiteral("-");
    }
}

int CHpfQuoterFutureRightOptionChainData::intValue(int column) const
{
    switch (column) {
    case 0:
        return low32(nAskVolume);
    case 3:
        return low32(nBidVolume);
    case 8:
        return low32(nOpenInterest);
    case 9:
        return low32(static_cast<std::uint64_t>(nDeal));
    default:
        // Marks a column that holds no integer; doubleValue answers DBL_MAX in the same way for
        // columns without a price.
        return INT_MAX;
    }
}

double CHpfQuoterFutureRightOptionChainData::doubleValue(int column) const
{
    switch (column) {
    case 1:
        return dAskPrice;
    case 2:
        return dBidPrice;
    case 4:
        if (tradehelper::isValidPrice(dSnapShotLast)) {
            NLOG_DEBUG << " dSnapShotLast " << dSnapShotLast << " sInstrName " << sInstrName;
            return dSnapShotLast;
        }
        NLOG_DEBUG << " dBasicInfoLast " << dBasicInfoLast << " sInstrName " << sInstrName;
        // The book's last is handed back unchecked as the final choice. text() tests the result
        // again, so an invalid one still ends as a blank.
        return tradehelper::isValidPrice(dBasicInfoLast) ? dBasicInfoLast : dBookLast;
    case 5:
        return dLowest;
    case 6:
        return dHighest;
    case 7:
        return dYesterdayClose;
    default:
        return DBL_MAX;
    }
}

qint64 CHpfQuoterFutureRightOptionChainData::int64Value(int column) const
{
    return column == 0 ? 0 : LLONG_MAX;
}

QString CHpfQuoterFutureRightOptionChainData::volumeColorName(std::uint64_t value, std::uint64_t previous) const
{
    // A non-zero mode exchanges the two colours. A volume going from 30 to 50 gives "clr_rise" in
    // mode 0 and "clr_fall" otherwise; an equal volume gives "clr_noChange" in both.
    const bool swapped = upColorMode() != 0;
    if (value > previous) {
        return swapped ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    }
    if (value < previous) {
        return swapped ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
    }
    return QStringLiteral("clr_noChange");
}

const QColor& CHpfQuoterFutureRightOptionChainData::textColor(int column) const
{
    // Three yardsticks are in use: bid, ask and their volumes compare with the previous book, the
    // last price follows the sign of the day's change, and high and low compare with
    // referencePrice().
    switch (column) {
    case 0:
        return skinColor(volumeColorName(nAskVolume, nPrevAskVolume));
    case 1:
        return skinColor(getRiseFallColorName(dAskPrice, dPrevAskPrice));
    case 2:
        return skinColor(getRiseFallColorName(dBidPrice, dPrevBidPrice));
    case 3:
        return skinColor(volumeColorName(nBidVolume, nPrevBidVolume));
    case 4:
        return skinColor(getRiseFallColorName(dRiseFall, 0));
    case 5:
        return skinColor(getRiseFallColorName(dLowest, referencePrice()));
    case 6:
        return skinColor(getRiseFallColorName(dHighest, referencePrice()));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfQuoterFutureRightOptionChainData::recalcData(std::shared_ptr<norva::quote::QuoteOrderBookData> book)
{
    if (!book) {
        return;
    }
    // The braces follow BookTopColumns, which is bid, ask, bid volume, ask volume, and not the
    // order on screen. takeBookTop saves the old figures before it overwrites them; a side missing
    // from the book keeps its figure, so its current and previous values are equal and show no
    // move.
    takeBookTop(*this, book, static_cast<unsigned>(category), {2, 1, 3, 0});
    // The book's last is a stopgap, refreshed just while neither stronger source has a valid
    // price. Afterwards dBookLast keeps its old value, which doubleValue(4) no longer reaches.
    if (!tradehelper::isValidPrice(dSnapShotLast) && !tradehelper::isValidPrice(dBasicInfoLast)) {
        dBookLast = tradehelper::toLocalQuoteSnapshotFromOrderBook(book)->last();
    }
    NLOG_DEBUG << " sInstrName " << sInstrName << " QuoteOrderBookData= " << book->ShortDebugString();
}

void CHpfQuoterFutureRightOptionChainData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const auto local = tradehelper::toLocalFutureSnapshot(snapshot, category);
    // From here on text() prints open interest and volume even when they are 0.
    bSnapshotKnown = true;
    dRiseFall = local->rise_fall();
    nDeal = static_cast<std::int64_t>(local->volume());
    dHighest = local->high();
    dLowest = local->low();
    nOpenInterest = local->future().open_interrest();
    // Both fields get the same figure, so referencePrice() yields it on either branch. They must
    // be set before the backgrounds of columns 5 and 6 are worked out below. A later basic info
    // replaces both with its previous close.
    dYesterdayClose = local->future().settlement_price();
    dYesterdaySet = local->future().settlement_price();
    const double last = tradehelper::toLocalQuoteSnapshotFromSnapshot(snapshot, category)->last();
    // A snapshot without a valid last leaves the earlier price and its background in place, while
    // the other figures above are still taken.
    if (tradehelper::isValidPrice(last)) {
        dSnapShotLast = last;
        setCellBackground(4, getRiseFallBgColorName(dRiseFall, 0));
    }
    // Background keys: a text key as a background would hide the figure in its own colour.
    setCellBackground(6, getRiseFallBgColorName(dHighest, referencePrice()));
    setCellBackground(5, getRiseFallBgColorName(dLowest, referencePrice()));
    NLOG_DEBUG << " sInstrName " << sInstrName << " dSnapShotLast: " << dSnapShotLast;
    // The scaling below serves the log line alone, so it is skipped unless debug logging is on.
    if (norva::logutils::norva_logger::instance().isLogged(norva::logutils::LEVEL_DEBUG)) {
        double settlement = 0;
        if (snapshot->has_future()) {
            settlement = static_cast<double>(snapshot->future().settlement_price());
            // Moves the decimal point one place per digit of precision: 12345 at precision 2
            // becomes 123.45.
            for (unsigned i = 0; i < snapshot->common_info().precision(); ++i) {
                settlement /= 10;
            }
        }
        NLOG_DEBUG << " sInstrName " << sInstrName << " QuoteSnapshot " << commonInfo->instr_code()
                   << " dRiseFall = " << dRiseFall << " nDeal = " << nDeal << " dHighest = " << dHighest
                   << " dLowest = " << dLowest << " dYesterdaySet = " << dYesterdaySet
                   << " dSnapShotLast = " << dSnapShotLast << " opt= " << settlement;
    }
}

void CHpfQuoterFutureRightOptionChainData::recalcData(std::shared_ptr<norva::quote::QuoteBasicInfo> basic)
{
    if (!basic) {
        return;
    }
    const auto local = tradehelper::toLocalQuoteBasicInfo(basic, category);
    // A name already taken from the contract wins over the one in the push.
    if (sInstrName.empty()) {
        sInstrName = local->instr_name();
    }
    dYesterdayClose = local->pre_close();
    dYesterdaySet = local->pre_close();
    // Keeps an open interest that passes the check; otherwise the pre-open figure of the basic
    // info stands in.
    if (!tradehelper::isValidPrice(static_cast<double>(nOpenInterest))) {
        nOpenInterest = local->future().pre_open_interrest();
    }
    // Once a snapshot has given a valid last, this weaker source is left alone.
    if (!tradehelper::isValidPrice(dSnapShotLast)) {
        dBasicInfoLast = tradehelper::toLocalQuoteSnapshot(basic, category)->last();
    }
    setCellBackground(4, getRiseFallBgColorName(dSnapShotLast, referencePrice()));
    // High and low have not changed here, but the reference price has, so their backgrounds are
    // worked out again after it is stored.
    setCellBackground(6, getRiseFallBgColorName(dHighest, referencePrice()));
    setCellBackground(5, getRiseFallBgColorName(dLowest, referencePrice()));
    NLOG_DEBUG << " " << commonInfo->instr_code() << " sInstrName = " << sInstrName << " QuoteBasicInfo "
               << " dYesterdayClose = " << dYesterdayClose << " dLast = " << dBasicInfoLast;
}

void CHpfQuoterFutureRightOptionChainData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    sInstrName = tradehelper::getInstrumentName(instrument).toStdString();
    // Read by all three recalcData overloads when they convert a push, so a row should have its
    // instrument before its quotes.
    category = instrument->proc().category_type();
    // An option the contract data does not hold has no internal code: its code stands.
    displayCode = tradehelper::shownInstrumentCode(instrument);
}

// CHpfQuoterFutureRightOptionChainTableModel

CHpfQuoterFutureRightOptionChainTableModel::CHpfQuoterFutureRightOptionChainTableModel(bool appendMode,
                                                                                       QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterFutureRightOptionChainTableModel::~CHpfQuoterFutureRightOptionChainTableModel() = default;

int CHpfQuoterFutureRightOptionChainTableModel::refreshInstrumentInfo()
{
    // Each row found in the contract data is cloned, renamed and handed back through updateRow.
    // Rows of another type or without a contract are passed over, yet still count in the returned
    // total.
    return renameRowsFromContracts<CHpfQuoterFutureRightOptionChainData>(*this);
}

QString CHpfQuoterFutureRightOptionChainTableModel::headerText(int column) const
{
    return columnTitle(column, kTitles);
}

int CHpfQuoterFutureRightOptionChainTableModel::columnType(int column) const
{
    if (column < 0 || column >= CHpfQuoterFutureRightOptionChainData::kColumnCount) {
        // 0 is Qt's unknown type, which no real column reports.
        return 0;
    }
    return isVolumeColumn(column) ? QMetaType::Int : QMetaType::Double;
}

const QColor* CHpfQuoterFutureRightOptionChainTableModel::rowBackground(int viewIndex) const
{
    Q_UNUSED(viewIndex);
    // The board's one background, the strike column's: the login pages' text key, light on a dark
    // skin, would put the red and green figures on light grey.
    return &skinColor(QStringLiteral("clr_table_background"));
}

}  // namespace norva::pylon::ui
