/*
 * Turns the futures entries of an account record into table rows, one per zone. UpdateData passes
 * an account record to UpdateInfoData, which rejects those of other accounts, converts each
 * entry's doubles to integers scaled by a common precision and wraps them in a row object. The row
 * turns them back into display values, text and colours when asked, and carries a bit mask of the
 * figures that did not fit. Its key, the currency name plus a marker for the summary, decides
 * whether a later record replaces it or adds a row.
 */
#include "ui/uiPannel/trade/future/fund_inquiry_page.h"

#include <QCoreApplication>

#include <cfloat>
#include <climits>
#include <cmath>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/number_utils.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiPannel/trade/future/future_row_support.h"

namespace norva::pylon::ui {

namespace esunny = norva::trade_gateway;

namespace {

// Currency code given to the row built from the zone "ALL", which names no currency itself.
constexpr int kHkd = 3;
// Used while the store has no summary balance to take the precision from.
constexpr int kDefaultPrecision = 8;

// Has to stay equal to the context in the QT_TRANSLATE_NOOP entries below, or the lookups will not
// find the column titles.
const char* const kContext = "norva::pylon::ui::CFundInquiryModel";

// The entry's double times 10^precision, rounded to nearest; false when it does not fit 64 bits.
bool scaleFigure(double value, std::uint32_t precision, std::int64_t& out)
{
    // For 1.25 and precision 1 this gives 12.5, which llround takes away from zero to 13; -1.25
    // becomes -13.
    const double scaledValue = value * uicore::powerOfTen(precision);
    // The limit is 2^63 and must be tested before llround, whose result is unspecified outside the
    // 64-bit range. At precision 8 it is reached at about 92.2 billion. NaN and infinity are
    // refused as well.
    if (!std::isfinite(scaledValue) || std::fabs(scaledValue) >= 9223372036854775808.0) {
        out = 0;
        return false;
    }
    out = std::llround(scaledValue);
    return true;
}

}  // namespace

CFundInquiryData::CFundInquiryData(std::shared_ptr<esunny::FutureBalance> balance, QString marker, unsigned overflow)
    : m_pBalance(std::move(balance)), m_strMarker(std::move(marker)), m_nOverflow(overflow)
{
}

CFundInquiryData::~CFundInquiryData() = default;

data::IMessagePtr CFundInquiryData::record() const
{
    return m_pBalance;
}

// The marker keeps the summary apart from a plain row of the same currency. Without a balance the
// key is empty.
QString CFundInquiryData::key() const
{
    if (!m_pBalance) {
        return QString();
    }
    return future_rows::enumName(*m_pBalance, "currency", m_pBalance->currency()) + m_strMarker;
}

// Bit n of the mask stands for column n, so an overflow in column 7 sets 128. The range test comes
// first, which also keeps the shift within bounds.
bool CFundInquiryData::hasFigure(int column) const
{
    return m_pBalance && column >= 1 && column <= 8 && (m_nOverflow & (1u << column)) == 0;
}

// DBL_MAX stands for "no value" throughout this class; text and textColor compare with it exactly,
// which works because it is handed on without any arithmetic.
double CFundInquiryData::figure(int column) const
{
    if (!hasFigure(column)) {
        return DBL_MAX;
    }
    const esunny::FutureBalance& b = *m_pBalance;
    const auto value = [&b](std::int64_t raw) { return future_rows::scaled(static_cast<double>(raw), b.precision()); };
    switch (column) {
    case 1:
        return value(b.equity());
    case 2:
        // Column 2 is derived and has no stored amount, so it depends on columns 1 and 6 both
        // having fitted. An overflowed margin is stored as 0, but so is a real zero; neither may
        // be divided by. Equity 5000 over margin 2000 gives 2.5.
        if (b.initial_margin() == 0 || !hasFigure(1) || !hasFigure(6)) {
            return DBL_MAX;
        }
        return value(b.equity()) / value(b.initial_margin());
    case 3:
        return value(b.close_profit());
    case 4:
        return value(b.position_profit());
    case 5:
        return value(b.maintenance_margin());
    case 6:
        return value(b.initial_margin());
    case 7:
        return value(b.available());
    case 8:
        return value(b.with_draw());
    default:
        return DBL_MAX;
    }
}

// Column 0 is the currency name, with a translated prefix when the row has a marker. The other
// columns go through figure, so a missing balance, an overflow and an absent ratio all end up as
// "--".
QString CFundInquiryData::text(int column) const
{
    if (!m_pBalance || column < 0 || column > 8) {
        return QStringLiteral("--");
    }
    if (column == 0) {
        const QString name = future_rows::enumName(*m_pBalance, "currency", m_pBalance->currency());
        return m_strMarker.isEmpty() ? name : QCoreApplication::translate(kContext, "基币-") + name;
    }
    const double value = figure(column);
    if (value == DBL_MAX) {
        return QStringLiteral("--");
    }
    if (column == 2) {
        return uicore::formatNumber(value, 2, uicore::FormatPercent);
    }
    const QString shown = uicore::formatNumber(value, 2, uicore::FormatThousands);
    // Just the two profit columns get a plus sign, and zero gets none; a negative amount is left
    // to formatNumber.
    if ((column == 3 || column == 4) && value > 0) {
        return QStringLiteral("+") + shown;
    }
    return shown;
}

QString CFundInquiryData::dataText(int column) const
{
    return column == 0 ? text(0) : QStringLiteral("--");
}

// No column holds an integer value, so INT_MAX is returned throughout, as DBL_MAX is by figure.
int CFundInquiryData::intValue(int column) const
{
    Q_UNUSED(column);
    return INT_MAX;
}

double CFundInquiryData::doubleValue(int column) const
{
    return figure(column);
}

// Colours the two profit columns by sign. Zero and a missing figure keep the neutral colour, so
// DBL_MAX is not taken for a large gain.
const QColor& CFundInquiryData::textColor(int column) const
{
    if (column == 3 || column == 4) {
        const double value = figure(column);
        if (value != DBL_MAX && value != 0) {
            return sideColor(value > 0);
        }
    }
    return noChangeColor();
}

// The order of these titles is the column numbering used by figure, text, textColor and the
// overflow mask. Moving one means changing the numbers in all of them.
CFundInquiryModel::CFundInquiryModel()
    : CTradeColumnsModel(kContext,
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "币种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "当前权益"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "风险率"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "平仓盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "持仓盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "维持保证金"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "初始保证金"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "可用保证金"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CFundInquiryModel", "可取资金"), 6}},
                         true)
{
}

CFundInquiryPage::CFundInquiryPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CFundInquiryPage::slotFundInquirySub"),
                     std::move(services), parent)
{
    setObjectName(QStringLiteral("future_fund_inquiry_page"));
}

void CFundInquiryPage::setupUi()
{
    installTable(std::make_unique<CFundInquiryModel>(), uicore::Sorting);
}

int CFundInquiryPage::recordType() const
{
    return datacenter::recordTypeId<datacenter::CAccountInfo>();
}

// The account info is a single record that holds the entries for all rows, so the list has one
// element, or none before the info is there.
std::vector<data::IMessagePtr> CFundInquiryPage::storedRecords(datacenter::CAccountData& store)
{
    if (auto info = store.getAccountInfo()) {
        return {info};
    }
    return {};
}

// Records of another type fail the cast and are ignored. The repaint flag is not used because
// UpdateInfoData repaints once by itself.
void CFundInquiryPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    Q_UNUSED(repaint);
    if (auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(record)) {
        UpdateInfoData(info);
    }
}

void CFundInquiryPage::UpdateInfoData(const std::shared_ptr<datacenter::CAccountInfo>& record)
{
    // Only the current futures account's own record, while it is logged in.
    if (!record || !record->has_future() || !isKindLoggedIn() ||
        record->tradeaccountnumber() != currentKindAccountNumber()) {
        return;
    }
    // Must precede the loop, which uses the model without a null test.
    ensureSetUp();
    // One precision serves all entries of the record, so the rows are scaled alike.
    std::uint32_t precision = kDefaultPrecision;
    if (const auto store = currentKindAccount()) {
        if (auto summary = store->getDataAs<esunny::FutureBalance>(datacenter::recordTypeId<esunny::FutureBalance>(),
                                                                   "HKDSum")) {
            precision = summary->precision();
        }
    }
    for (const datacenter::CAccountFutureInfo& entry : record->future().total_info()) {
        if (entry.zone().empty()) {
            continue;
        }
        auto balance = std::make_shared<esunny::FutureBalance>();
        balance->set_precision(precision);
        unsigned overflow = 0;
        const auto put = [&](int column, double value, void (esunny::FutureBalance::*setter)(std::int64_t)) {
            // On overflow raw comes back as 0, so the bit in the mask is what tells an unfit
            // figure from a true zero. The mask starts anew for each entry.
            std::int64_t raw = 0;
            if (!scaleFigure(value, precision, raw)) {
                overflow |= 1u << column;
            }
            (balance.get()->*setter)(raw);
        };
        put(1, entry.equity(), &esunny::FutureBalance::set_equity);
        put(6, entry.initial_margin(), &esunny::FutureBalance::set_initial_margin);
        put(3, entry.close_profit(), &esunny::FutureBalance::set_close_profit);
        put(4, entry.position_profit(), &esunny::FutureBalance::set_position_profit);
        put(5, entry.maintenance_margin(), &esunny::FutureBalance::set_maintenance_margin);
        put(7, entry.max_available(), &esunny::FutureBalance::set_available);
        put(8, entry.with_draw(), &esunny::FutureBalance::set_with_draw);
        const bool summary = entry.zone() == "ALL";
        bool numeric = false;
        // "ALL" becomes code 3, and a zone such as "1" becomes 1; text that is no number gives 0.
        const int currency = summary ? kHkd : QString::fromStdString(entry.zone()).toInt(&numeric, 10);
        // A number the enum does not define is replaced by 0 before the cast; the descriptor
        // lookup returns null for it.
        balance->set_currency(static_cast<norva::trade::common::CurrencyType>(
            esunny::FutureBalance::descriptor()->FindFieldByName("currency")->enum_type()->FindValueByNumber(currency)
                ? currency
                : 0));
        auto row = std::make_shared<CFundInquiryData>(balance, summary ? QStringLiteral("Sum") : QString(), overflow);
        // Looked up before the upsert, so a line is logged when a key first appears and not on
        // each update of its row.
        if (!dynamic_cast<CFundInquiryData*>(model()->findRow(row->key()).get())) {
            NLOG_DEBUG << (summary ? " ALL----currency= " : " sub----currency= ") << currency << " account= "
                       << record->tradeaccountnumber();
        }
        upsertRow(row, false);
    }
    // One repaint after the loop covers the whole record instead of one per row.
    if (table() != nullptr) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
