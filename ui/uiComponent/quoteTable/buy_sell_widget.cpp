/*
 * Draws one side of an order book as a column of ten rows and reports which row is hovered or
 * clicked. The column's setters hand values down to the rows; a row paints its price itself and
 * leaves volume and count to two child labels. Clicks travel up as signals with the price text,
 * while hovering travels through deliverMsg as a signed level number that the column adds up.
 * After a click the column settles which row stays pressed.
 */
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::ui {

namespace {

constexpr int kLeftMargin = 30;
// Used by the layout and again in refreshReservedWidth, so the price is measured against the place
// where the labels really end.
constexpr int kRightMargin = 3;
constexpr int kReservedExtra = 5;
constexpr int kPriceLeft = 4;
constexpr int kPressedAlpha = 50;
constexpr double kRatioTolerance = 0.000001;

uicore::CUIResMgr* skin()
{
    return uicore::CUIResMgr::getInstance();
}

// Whatever is not bid gets the ask code; notifyHover turns other sides away before it asks.
std::uint32_t hoverCode(std::uint8_t side)
{
    return side == CBuySellItem::SideBid ? CBuySellItem::kBidHoverMsg : CBuySellItem::kAskHoverMsg;
}

}  // namespace

// CBuySellItem

CBuySellItem::CBuySellItem(QWidget* parent) : CBaseWidget(QStringLiteral("buy_sell_item"), false, parent)
{
    m_strVolume = QStringLiteral("--");
    // The two labels together read "--(--)". The opening parenthesis belongs to the volume label
    // and the closing one to the count label, as refreshVolumeLabel and setCountText write them
    // later.
    m_pVolume = new uicore::CLabel(QStringLiteral("--("), this);
    m_pCount = new uicore::CLabel(QStringLiteral("--)"), this);
    for (uicore::CLabel* label : {m_pVolume, m_pCount}) {
        label->setAlignment(Qt::Alignment(0x82));
        label->setColorKey("clr_default");
        label->setFontKey("fnt_12");
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_pVolume);
    row->addWidget(m_pCount);
    m_hoverColor = skin()->color(QStringLiteral("clr_table_item_hover"));
    m_ownOrderColor = skin()->color(QStringLiteral("clr_table_item_ordder_bg"));
    // Has to come after the labels have their text and font, since it measures their size hints.
    refreshReservedWidth();
}

void CBuySellItem::setIndex(int index)
{
    if (index != m_nIndex) {
        m_nIndex = index;
        update();
    }
}

void CBuySellItem::setSide(std::uint8_t side)
{
    m_nSide = side;
    update();
}

void CBuySellItem::setPriceText(const QString& text)
{
    m_strPrice = text;
    update();
}

void CBuySellItem::setRatio(double ratio)
{
    if (std::abs(ratio - m_dRatio) > kRatioTolerance) {
        m_dRatio = ratio;
        update();
    }
}

// The stored figure decides whether the text is rewritten, so a text set through setVolumeText
// survives a repeat of the same non-zero volume.
void CBuySellItem::setVolume(qint64 volume)
{
    if (volume == m_nVolume) {
        if (volume == 0) {
            setVolumeText(QStringLiteral("--"));
        }
        return;
    }
    m_nVolume = volume;
    // A negative volume is no quantity.
    setVolumeText(volume < 0 ? QStringLiteral("--") : uicore::formatQuantity(static_cast<std::uint64_t>(volume), -1));
}

void CBuySellItem::setVolumeText(const QString& text)
{
    m_strVolume = text;
    refreshVolumeLabel();
}

void CBuySellItem::setOrderCount(int count)
{
    if (count != m_nOrderCount) {
        m_nOrderCount = count;
        setCountText(QString::number(count));
    } else if (count == 0) {
        setCountText(QStringLiteral("--"));
    }
}

// Adds the closing parenthesis, so callers pass the bare count: "3" becomes "3)". The label's
// width may change with it, hence the new measurement.
void CBuySellItem::setCountText(const QString& text)
{
    m_pCount->setText(text + QLatin1Char(')'));
    refreshReservedWidth();
}

// The stored volume and count go back to 0 along with the texts. Otherwise a level that returns
// with the same volume as before, say 500, would look unchanged to setVolume and its label would
// stay at "--".
void CBuySellItem::clearLevel()
{
    m_strPrice = QStringLiteral("--");
    m_dRatio = 0;
    m_nVolume = 0;
    m_nOrderCount = 0;
    setCountText(QStringLiteral("--"));
    setVolumeText(QStringLiteral("--"));
    setPriceState(2);
}

void CBuySellItem::setPriceState(int state)
{
    m_nPriceState = state;
    derivePriceColorKey();
    update();
}

void CBuySellItem::setOwnOrderFlag(int flag)
{
    m_nOwnOrder = flag;
    update();
}

// The colour key depends on mode and price state together, so setPriceState and this setter both
// derive it again.
void CBuySellItem::setColorMode(int mode)
{
    if (mode != m_nColorMode) {
        m_nColorMode = mode;
        derivePriceColorKey();
        update();
    }
}

void CBuySellItem::setPressed(bool pressed)
{
    if (pressed != m_bPressed) {
        m_bPressed = pressed;
        update();
    }
}

// Hiding the count also drops the "(" from the volume label, so "12(3)" becomes plain "12" and the
// price gains the freed width.
void CBuySellItem::setShowCount(bool show)
{
    m_bShowCount = show;
    m_pCount->setVisible(show);
    refreshVolumeLabel();
}

void CBuySellItem::updateSkin()
{
    CBaseWidget::updateSkin();
    m_hoverColor = skin()->color(QStringLiteral("clr_table_item_hover"));
    m_ownOrderColor = skin()->color(QStringLiteral("clr_table_item_ordder_bg"));
    derivePriceColorKey();
    update();
}

// State 0 (rise) in mode 0 gives "clr_rise" and in mode 1 "clr_fall"; state 1 is the mirror image.
// In another mode a rise or fall keeps the key it had, and states other than 0 and 1 give
// "clr_noChange" whatever the mode.
void CBuySellItem::derivePriceColorKey()
{
    if (m_nPriceState == 0 || m_nPriceState == 1) {
        const bool rise = m_nPriceState == 0;
        if (m_nColorMode == 0) {
            m_strPriceColorKey = rise ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
        } else if (m_nColorMode == 1) {
            m_strPriceColorKey = rise ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
        }
        return;
    }
    m_strPriceColorKey = QStringLiteral("clr_noChange");
}

void CBuySellItem::refreshVolumeLabel()
{
    m_pVolume->setText(m_bShowCount ? m_strVolume + QLatin1Char('(') : m_strVolume);
    refreshReservedWidth();
}

// Works out the width at the right that the price must leave free. With labels of 30 and 20 px it
// is 3 + 50 + 5 = 58, or 38 when the count is hidden. It must run after each change of a label's
// text, or paintEvent picks the price font from a stale width.
void CBuySellItem::refreshReservedWidth()
{
    int labels = m_pVolume->sizeHint().width();
    if (m_bShowCount) {
        labels += m_pCount->sizeHint().width();
    }
    m_nReservedWidth = kRightMargin + labels + kReservedExtra;
    update();
}

void CBuySellItem::notifyHover(bool entered)
{
    if (m_nSide != SideBid && m_nSide != SideAsk) {
        return;
    }
    // Counting from 1 gives the first row a sign too: index 0 sends 1 and -1, where a plain 0
    // could not tell entering from leaving. The negative value wraps in the unsigned parameter,
    // and handleMsg gets it back by casting to int.
    const int level = m_nIndex + 1;
    deliverMsg(hoverCode(m_nSide), 0, static_cast<std::uint32_t>(entered ? level : -level), QString(), nullptr);
}

void CBuySellItem::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    notifyHover(true);
    CBaseWidget::enterEvent(event);
}

void CBuySellItem::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    notifyHover(false);
    CBaseWidget::leaveEvent(event);
}

void CBuySellItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row is no click, so dragging off the row cancels it.
    if (rect().contains(event->pos())) {
        // Set before the signal, so the row is already pressed when the column's slot runs. That
        // slot's setPressed(true) then finds no change and does not repaint, which leaves the
        // repaint to the update() below.
        m_bPressed = true;
        emit sigItemClicked(m_strPrice);
        update();
    }
    CBaseWidget::mouseReleaseEvent(event);
}

// The fills go from background over hover and pressed to own order, each laid over the one before,
// and the price comes last so that no fill covers it.
void CBuySellItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const bool bid = m_nSide == SideBid;
    painter.fillRect(rect(), skin()->color(bid ? QStringLiteral("clr_item_bg_buy") : QStringLiteral("clr_item_bg_sell")));
    if (m_bHovered) {
        painter.fillRect(rect(), m_hoverColor);
    }
    if (m_bPressed) {
        QColor pressed =
            skin()->color(bid ? QStringLiteral("clr_table_item_press_buy") : QStringLiteral("clr_table_item_press_sell"));
        pressed.setAlpha(kPressedAlpha);
        painter.fillRect(rect(), pressed);
    }
    if (m_nOwnOrder != 0) {
        painter.fillRect(rect(), m_ownOrderColor);
    }
    const QFont& normal = skin()->font(QStringLiteral("fnt_12"));
    // In a row 200 px wide with 58 reserved, the price may take 142 px in the normal font; a
    // longer one is drawn in the smaller font.
    const bool fits = uicore::textFits(m_strPrice, normal, width() - m_nReservedWidth);
    m_pLastPriceFont = fits ? "fnt_12" : "fnt_10";
    painter.setFont(fits ? normal : skin()->font(QStringLiteral("fnt_10")));
    // The key is empty until a price state, colour mode or skin update has derived it.
    painter.setPen(skin()->color(m_strPriceColorKey.isEmpty() ? QStringLiteral("clr_noChange") : m_strPriceColorKey));
    painter.drawText(QRect(kPriceLeft, 0, width() - kPriceLeft, height()), 0x81, m_strPrice);
}

// CBuySellWidget

CBuySellWidget::CBuySellWidget(int side, QWidget* parent)
    : CBaseWidget(QStringLiteral("buy_sell_widget"), false, parent), m_nSide(side)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the one after the rows share the spare height, which keeps the rows centred
    // when some are hidden.
    column->addStretch();
    for (int i = 0; i < kRowCount; ++i) {
        auto* row = new CBuySellItem(this);
        row->setFixedHeight(kRowHeight);
        row->setIndex(i);
        row->setSide(static_cast<std::uint8_t>(side));
        row->setColorMode(m_nColorMode);
        connect(row, &CBuySellItem::sigItemClicked, this, [this, row](const QString& price) {
            // The signal carries only the price, which two rows may share (for example "--"), so
            // the row is remembered before the slot compares against it.
            m_pClicked = row;
            slotItemClicked(price);
        });
        column->addWidget(row);
        m_items.append(row);
    }
    column->addStretch();
}

// Hands one level to its row, whose setters keep their own rules on unchanged values.
void CBuySellWidget::setItem(int index, const QString& priceText, double ratio, qint64 volume, int orderCount,
                             int priceState, int ownOrderFlag)
{
    if (index < 0 || index >= m_items.size()) {
        return;
    }
    CBuySellItem* row = m_items[index];
    row->setPriceText(priceText);
    row->setRatio(ratio);
    row->setVolume(volume);
    row->setOrderCount(orderCount);
    row->setPriceState(priceState);
    row->setOwnOrderFlag(ownOrderFlag);
}

void CBuySellWidget::clear()
{
    for (CBuySellItem* row : m_items) {
        row->clearLevel();
    }
}

// An n above the row count shows every row, and 0 or less hides them all.
void CBuySellWidget::setLevelCount(int n)
{
    for (int i = 0; i < m_items.size(); ++i) {
        m_items[i]->setVisible(i < n);
    }
}

void CBuySellWidget::setShowCount(bool show)
{
    for (CBuySellItem* row : m_items) {
        row->setShowCount(show);
    }
}

void CBuySellWidget::setColorMode(int mode)
{
    // The early return is sound because the constructor gives the rows this same mode, so column
    // and rows start out equal.
    if (mode == m_nColorMode) {
        return;
    }
    m_nColorMode = mode;
    for (CBuySellItem* row : m_items) {
        row->setColorMode(mode);
    }
}

// Looks for the "--" that clearLevel writes, so it is false after clear().
bool CBuySellWidget::hasData() const
{
    return !m_items.isEmpty() && m_items[0]->priceText() != QLatin1String("--");
}

// Price 10.50, volume text 300 and count 4 give "10.50;300 ( 4 )". The volume is the row's
// displayed text, the count its stored number, so a cleared row shows 0 there.
QString CBuySellWidget::levelTip(int index) const
{
    for (const CBuySellItem* row : m_items) {
        if (row->index() == index) {
            return QStringLiteral("%1;%2").arg(
                row->priceText(), QStringLiteral("%1 ( %2 )").arg(row->volumeText()).arg(row->orderCount()));
        }
    }
    return QString();
}

bool CBuySellWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == CBuySellItem::kBidHoverMsg || code == CBuySellItem::kAskHoverMsg) {
        // Moving from row 0 to row 1 adds 1, -1 and 2, which leaves 2; leaving row 1 brings the
        // sum back to 0. The sum comes out the same whether the enter or the leave arrives first.
        m_nHoverSum += static_cast<int>(l);
        // False leaves the notice unhandled, so it can climb on to the owner.
        return false;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CBuySellWidget::hideEvent(QHideEvent* event)
{
    CBaseWidget::hideEvent(event);
    m_nHoverSum = 0;
}

void CBuySellWidget::slotItemClicked(QString price)
{
    // Walks over all rows, so the one pressed earlier is released in the same pass.
    for (CBuySellItem* row : m_items) {
        row->setPressed(row == m_pClicked);
    }
    emit sigItemClicked(price);
}

void CBuySellWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Fills the space above and below the rows with the same background that the rows use.
    painter.fillRect(rect(), uicore::CUIResMgr::getInstance()->color(
                                 m_nSide == CBuySellItem::SideBid ? QStringLiteral("clr_item_bg_buy")
                                                                  : QStringLiteral("clr_item_bg_sell")));
}

}  // namespace norva::pylon::ui
