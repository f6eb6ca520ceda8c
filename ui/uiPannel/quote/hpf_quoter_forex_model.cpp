/*
 * Holds one forex row's figures and answers the table's questions about its 13 columns.
 * setInstrumentInfo writes the symbol, stop level and execution mode; recalcData writes the rest
 * from a snapshot, first moving the current prices into the dPrev fields. Those fields decide both
 * the flash set there and the text colour read later, so cloneRow has to carry them into the copy
 * that a push recalculates. Cells are addressed by bare column numbers, which must agree between
 * the row's accessors, the flashes, kTitles and columnType.
 */
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"

#include <QDateTime>
#include <QMetaType>

#include <algorithm>
#include <cfloat>
#include <climits>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "calc_msg_def.pb.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_model_support.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

// A precision beyond any currency's is a damaged record: shown with at most this many decimals.
constexpr int kMaxDigits = 15;

// Indexed by column. Column 1 is titled as the selling price and holds the bid, column 2 as the
// buying price and holds the ask: a client sells at the bid and buys at the ask. Columns 9 to 12
// pair up the same way. QT_TRANSLATE_NOOP only marks the text for translation and leaves it
// untranslated here. With an entry too few the array still compiles and ends in a null title.
const char* const kTitles[CHpfQuoterForexData::kColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "交易品种"), QT_TRANSLATE_NOOP("QObject", "卖价"),
    QT_TRANSLATE_NOOP("QObject", "买价"),     QT_TRANSLATE_NOOP("QObject", "点差"),
    QT_TRANSLATE_NOOP("QObject", "止损位"),   QT_TRANSLATE_NOOP("QObject", "执行模式"),
    QT_TRANSLATE_NOOP("QObject", "时间"),     QT_TRANSLATE_NOOP("QObject", "最高价"),
    QT_TRANSLATE_NOOP("QObject", "最低价"),   QT_TRANSLATE_NOOP("QObject", "最高卖价"),
    QT_TRANSLATE_NOOP("QObject", "最低卖价"), QT_TRANSLATE_NOOP("QObject", "最高买价"),
    QT_TRANSLATE_NOOP("QObject", "最低买价"),
};

const QColor& skinColor(const QString& key)
{
    return uicore::CUIResMgr::getInstance()->color(key);
}

// Matches the columns doubleValue has a figure for. A price column added there but not here would
// be typed as a string by columnType.
bool isPriceColumn(int column)
{
    return column == 1 || column == 2 || (column >= 7 && column <= 12);
}

}  // namespace

CHpfQuoterForexData::CHpfQuoterForexData() = default;
CHpfQuoterForexData::~CHpfQuoterForexData() = default;

std::shared_ptr<CHpfQuoterBaseData> CHpfQuoterForexData::cloneRow() const
{
    auto row = std::make_shared<CHpfQuoterForexData>();
    row->copyBaseFrom(*this);
    // Assigns only the ForexFields part, all figures at once: a field added to that struct is
    // cloned with no change here, while one added to CHpfQuoterForexData itself would be lost at
    // the next push. The base part came with copyBaseFrom.
    static_cast<ForexFields&>(*row) = *this;
    return row;
}

QString CHpfQuoterForexData::execModeText(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("request");
    case 1:
        return QStringLiteral("instant");
    case 2:
        return QStringLiteral("market");
    case 3:
        return QStringLiteral("exchange");
    default:
        return QString();
    }
}

QString CHpfQuoterForexData::dataText(int column) const
{
    switch (column) {
    case 0:
        return uicore::toQString(sSymbol);
    case 5:
        return execModeText(nExecMode);
    case 6:
        return uicore::toQString(sTime);
    default:
        return QString();
    }
}

QString CHpfQuoterForexData::text(int column) const
{
    // Without this check an unknown column would reach the default branch below and print the
    // DBL_MAX of doubleValue.
    if (column < 0 || column >= kColumnCount) {
        return QStringLiteral("-");
    }
    switch (column) {
    case 0:
    case 5:
    case 6:
        return dataText(column);
    case 3:
    case 4:
        return QString::number(intValue(column));
    // Prices use the decimals of the last snapshot, or 3 before the first one.
    default:
        return uicore::formatNumber(doubleValue(column), nDigits);
    }
}

// INT_MAX marks a column without an integer figure, as DBL_MAX in doubleValue marks one without a
// price.
int CHpfQuoterForexData::intValue(int column) const
{
    switch (column) {
    case 3:
        return nSpread;
    case 4:
        return nStopLevel;
    default:
        return INT_MAX;
    }
}

double CHpfQuoterForexData::doubleValue(int column) const
{
    switch (column) {
    case 1:
        return dBidPrice;
    case 2:
        return dAskPrice;
    case 7:
        return dHighest;
    case 8:
        return dLowest;
    case 9:
        return dBidHigh;
    case 10:
        return dBidLow;
    case 11:
        return dAskHigh;
    case 12:
        return dAskLow;
    default:
        return DBL_MAX;
    }
}

// Compares the same pairs as the flashes in recalcData, so text and background follow the same
// move. The flash ages out by time, while this comparison stands until the next snapshot moves the
// dPrev values on.
const QColor& CHpfQuoterForexData::textColor(int column) const
{
    switch (column) {
    case 1:
        return skinColor(getRiseFallColorName(dBidPrice, dPrevBidPrice));
    case 2:
        return skinColor(getRiseFallColorName(dAskPrice, dPrevAskPrice));
    case 7:
        return skinColor(getRiseFallColorName(dHighest, dPrevHighest));
    case 8:
        return skinColor(getRiseFallColorName(dLowest, dPrevLowest));
    case 9:
        return skinColor(getRiseFallColorName(dBidHigh, dPrevBidHigh));
    case 10:
        return skinColor(getRiseFallColorName(dBidLow, dPrevBidLow));
    case 11:
        return skinColor(getRiseFallColorName(dAskHigh, dPrevAskHigh));
    case 12:
        return skinColor(getRiseFallColorName(dAskLow, dPrevAskLow));
    default:
        return skinColor(QStringLiteral("clr_noChange"));
    }
}

void CHpfQuoterForexData::setInstrumentInfo(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // A null instrument counts as an empty one: the symbol is cleared, and the stop level and
    // execution mode fall back to the message defaults instead of keeping the old contract's.
    static const norva::common::InstrumentInfo empty;
    const norva::common::InstrumentInfo& info = instrument ? *instrument : empty;
    sSymbol = info.base().instr_code();
    const norva::common::ForexInstr& forex =
        info.has_forex() ? info.forex() : norva::common::ForexInstr::default_instance();
    nStopLevel = forex.stop_level();
    nExecMode = forex.exec_mode();
}

void CHpfQuoterForexData::recalcData(std::shared_ptr<norva::quote::QuoteSnapshot> snapshot)
{
    if (!snapshot) {
        return;
    }
    const auto local = tradehelper::toLocalForexSnapshot(snapshot);
    // The old prices must be saved before any is overwritten, or each would be compared with
    // itself. With bids of 1.1000, 1.1002 and 1.1002, the second snapshot compares 1.1002 with
    // 1.1000, and the third compares two equal values.
    dPrevBidPrice = dBidPrice;
    dPrevAskPrice = dAskPrice;
    dPrevHighest = dHighest;
    dPrevLowest = dLowest;
    dPrevAskHigh = dAskHigh;
    dPrevAskLow = dAskLow;
    dPrevBidHigh = dBidHigh;
    dPrevBidLow = dBidLow;
    // A precision of 20 becomes 15 and one of -1 becomes 0.
    nDigits = std::clamp(static_cast<int>(local->common_info().precision()), 0, kMaxDigits);
    // Nanoseconds since the epoch, shown in Beijing time as every market time.
    const auto ms = static_cast<qint64>(local->source_update_time() / 1000000ULL);
    sTime = uicore::formatDateTime(uicore::marketDateTime(ms)).toStdString();
    const auto& forex = local->forexs();
    nSpread = static_cast<std::int32_t>(forex.spread());
    dBidPrice = forex.bid();
    dAskPrice = forex.ask();
    dAskHigh = forex.askhigh();
    dAskLow = forex.asklow();
    dBidHigh = forex.bidhigh();
    dBidLow = forex.bidlow();
    dHighest = local->high();
    dLowest = local->low();
    // Runs once both sides of each comparison are in place. On a new row the first snapshot is
    // compared with the initial zeros.
    setCellBackground(1, getRiseFallBgColorName(dBidPrice, dPrevBidPrice));
    setCellBackground(2, getRiseFallBgColorName(dAskPrice, dPrevAskPrice));
    setCellBackground(7, getRiseFallBgColorName(dHighest, dPrevHighest));
    setCellBackground(8, getRiseFallBgColorName(dLowest, dPrevLowest));
    setCellBackground(9, getRiseFallBgColorName(dBidHigh, dPrevBidHigh));
    setCellBackground(10, getRiseFallBgColorName(dBidLow, dPrevBidLow));
    setCellBackground(11, getRiseFallBgColorName(dAskHigh, dPrevAskHigh));
    setCellBackground(12, getRiseFallBgColorName(dAskLow, dPrevAskLow));
}

// CHpfQuoterForexTableModel

CHpfQuoterForexTableModel::CHpfQuoterForexTableModel(bool appendMode, QObject* parent)
    : QObject(parent), CStripedHpfTableModel(appendMode)
{
}

CHpfQuoterForexTableModel::~CHpfQuoterForexTableModel() = default;

int CHpfQuoterForexTableModel::refreshInstrumentInfo()
{
    return renameRowsFromContracts<CHpfQuoterForexData>(*this);
}

QString CHpfQuoterForexTableModel::headerText(int column) const
{
    return columnTitle(column, kTitles);
}

int CHpfQuoterForexTableModel::columnType(int column) const
{
    // 0 is QMetaType's unknown type.
    if (column < 0 || column >= CHpfQuoterForexData::kColumnCount) {
        return 0;
    }
    if (column == 3 || column == 4) {
        return QMetaType::Int;
    }
    return isPriceColumn(column) ? QMetaType::Double : QMetaType::QString;
}

}  // namespace norva::pylon::ui
