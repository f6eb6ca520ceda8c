/*
 * Turns a request's price, quantity and fee into display text. Money is counted as whole cents in
 * 128-bit integers, so price times quantity is neither cut to 64 bits nor blurred by binary
 * fractions. The market-order form puts a price into a copy of the request and then takes the same
 * path as a priced order. A fee or market price outside the accepted range gives "--".
 */
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

#include <cmath>

#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace {

using Wide = __int128;

Wide power10(int n)
{
    Wide value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// Division rounding half away from zero.
Wide roundedDiv(Wide value, Wide divisor)
{
    const Wide half = divisor / 2;
    // Integer division cuts toward zero, so the half is added to the magnitude: 12345 / 10 gives
    // 1235 and -12345 / 10 gives -1235.
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

QString centsText(Wide cents)
{
    const bool negative = cents < 0;
    Wide magnitude = negative ? -cents : cents;
    const auto fraction = static_cast<int>(magnitude % 100);
    magnitude /= 100;
    QString digits;
    // Runs at least once, so 5 cents still gets its leading zero: "0.05".
    do {
        digits.prepend(QChar('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    for (int at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

Wide toCents(double value)
{
    return static_cast<Wide>(std::llround(value * 100.0));
}

}  // namespace

QString confirmFeeText(double charge)
{
    // Below 1e15 the fee times 100 stays under 1e17, which llround can return in 64 bits.
    if (!std::isfinite(charge) || std::fabs(charge) >= 1e15) {
        return QStringLiteral("--");
    }
    return centsText(toCents(charge));
}

QString confirmAmountText(const trade_gateway::InsertOrderReq& request, double charge)
{
    if (!std::isfinite(charge) || std::fabs(charge) >= 1e15) {
        return QStringLiteral("--");
    }
    const int p = static_cast<int>(request.precision() > 18 ? 18 : request.precision());
    // price x vol in 10^-p, to cents, then the fee in cents.
    const Wide amount = static_cast<Wide>(request.price()) * static_cast<Wide>(request.vol());
    // Rounded once, after the multiplication: price 12345 with precision 3 and volume 7 is 86415
    // thousandths, divided by 10 to 8642 cents, "86.42" before the fee.
    const Wide amountCents = p >= 2 ? roundedDiv(amount, power10(p - 2)) : amount * power10(2 - p);
    const Wide fee = toCents(charge);
    return centsText(request.direct() == 1 ? amountCents + fee : amountCents - fee);
}

QString confirmMarketAmountText(const trade_gateway::InsertOrderReq& request, double charge, double marketPrice)
{
    if (!std::isfinite(marketPrice) || marketPrice <= 0 || marketPrice >= 1e12) {
        return QStringLiteral("--");
    }
    trade_gateway::InsertOrderReq priced(request);
    const int p = static_cast<int>(request.precision() > 18 ? 18 : request.precision());
    priced.set_price(std::llround(marketPrice * std::pow(10.0, p)));
    return confirmAmountText(priced, charge);
}

QString mt5LotsText(std::uint64_t volume)
{
    std::uint64_t fraction = volume % 10000;
    int decimals = 4;
    // Drops trailing zeros down to two places: 10050 leaves fraction 50, cut once to 5 with three
    // decimals, "1.005".
    while (decimals > 2 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    return QString::number(volume / 10000) + QLatin1Char('.') +
           QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
}

}  // namespace norva::pylon::ui
