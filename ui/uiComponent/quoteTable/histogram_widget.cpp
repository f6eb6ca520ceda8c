/*
 * Draws a chart of how many stocks fall into each bucket of price change, with three totals for
 * fall, flat and rise below the bars. A reply enters through setData, which refills the existing
 * bars when their number matches and otherwise rebuilds the whole frame. The middle bar is the
 * flat one and spans two grid columns; bars before it take the fall colour and bars after it the
 * rise colour, swapped in mode 1. Whenever texts or size change, the grid's gaps and margins are
 * fitted again so that a narrow window does not push texts into each other.
 */
#include "ui/uiComponent/quoteTable/histogram_widget.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/utils/format_utils.h"
#include "quote_msg_def.pb.h"

namespace norva::pylon::ui {

using uicore::CUIResMgr;
using uicore::formatNumber;

namespace {

constexpr int kCaptionHeight = 27;
constexpr int kTotalHeight = 32;
constexpr int kFlatMinWidth = 130;
constexpr int kDefaultMiddleWidth = 70;
constexpr int kSpacing = 16;
constexpr int kMinSpacing = 4;
constexpr int kVerticalMargin = 12;
constexpr int kSideMargin = 20;
// A bar's count and caption above and below it, then the least room the bar itself keeps.
constexpr int kBarTexts = 54;
constexpr int kMinBarRoom = 20;

const char kFall[] = "clr_updown_fall";
const char kRise[] = "clr_updown_rise";
const char kNoChange[] = "clr_updown_noChange";
const char kTextNoChange[] = "clr_updown_txt_noChange";

// The default buckets: below -20 %, 5 % steps to 0, flat, 5 % steps to 20 %, above 20 %.
constexpr std::array<std::pair<qint64, qint64>, 11> kDefaultSections = {{{0, -2000},
                                                                        {-2000, -1500},
                                                                        {-1500, -1000},
                                                                        {-1000, -500},
                                                                        {-500, 0},
                                                                        {0, 0},
                                                                        {0, 500},
                                                                        {500, 1000},
                                                                        {1000, 1500},
                                                                        {1500, 2000},
                                                                        {2000, 0}}};

// Ratios count in ten-thousandths: 500 is handed to formatNumber as 0.05, which is 5 %.
QString percentOf(qint64 ratio)
{
    return formatNumber(static_cast<double>(ratio) / 10000.0, 0, uicore::FormatPercent);
}

// The side bars' key for a mode: falls below the middle, rises above it; swapped in mode 1.
const char* sideKey(bool belowMiddle, int mode)
{
    if (mode == 0) {
        return belowMiddle ? kFall : kRise;
    }
    if (mode == 1) {
        return belowMiddle ? kRise : kFall;
    }
    // In any other mode the callers skip setColors, so a bar keeps the colours it has.
    return nullptr;
}

// A count from the wire as the 32-bit count the chart draws: never negative, at most INT_MAX.
int countOf(std::uint64_t vol)
{
    // The comparison runs in unsigned 64 bits before the cast, so a huge count ends at INT_MAX and
    // cannot turn negative.
    return static_cast<int>(std::min<std::uint64_t>(vol, std::numeric_limits<int>::max()));
}

// Caps only at the top; the sums given to it are built from counts that countOf has kept at 0 or
// more.
int clamped(qint64 sum)
{
    return static_cast<int>(std::min<qint64>(sum, std::numeric_limits<int>::max()));
}

// Summed in 64 bits: counts near the 32-bit limit must not overflow.
struct Totals
{
    qint64 fall = 0;
    qint64 flat = 0;
    qint64 rise = 0;
    int all() const { return clamped(fall + flat + rise); }
};

// Sorts each bucket by its limits, not by its position. Buckets (-500, 0) with 30, (0, 0) with 10
// and (0, 500) with 60 give fall 30, flat 10 and rise 60.
Totals totalsOf(const norva::quote::QueryRFCountRsp& reply)
{
    Totals totals;
    for (const auto& section : reply.section_info()) {
        const int vol = countOf(section.vol());
        switch (CHistogramWidget::sectionClass(section.min_rf_ratio(), section.max_rf_ratio())) {
            case 0:
                totals.fall += vol;
                break;
            case 1:
                totals.flat += vol;
                break;
            default:
                totals.rise += vol;
                break;
        }
    }
    return totals;
}

// Returns a percentage, not a fraction: 30 of 120 gives 25.0. With nothing counted the share is 0,
// which avoids dividing by zero.
double shareOf(qint64 count, qint64 all)
{
    return all > 0 ? static_cast<double>(count) / static_cast<double>(all) * 100.0 : 0.0;
}

}  // namespace

// ---- one bar ------------------------------------------------------------------------------------

CHistogramColItem::CHistogramColItem(const QString& caption, QWidget* parent)
    : CBaseWidget(QStringLiteral("norva_panel_bg_white"), false, parent), m_strCaption(caption)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_pBar = new uicore::CBaseWidget(QStringLiteral("histogram_col_item"), false, this);
    // The bar is painted by this widget through its area.
    m_pBar->installEventFilter(this);
    // The stretch gives the bar area all the height that the fixed caption below it leaves.
    box->addWidget(m_pBar, 1);
    m_pCaption = new uicore::CLabel(caption, this);
    m_pCaption->setAlignment(Qt::AlignHCenter);
    m_pCaption->setFixedHeight(kCaptionHeight);
    m_pCaption->setFontKey("fnt_12");
    m_pCaption->setColorKey("clr_default");
    box->addWidget(m_pCaption);
    fitCaption();
}

// The new text may need the other font or a line break, so it goes through fitCaption and not
// straight to the label.
void CHistogramColItem::setCaptionText(const QString& text)
{
    m_strCaption = text;
    fitCaption();
}

void CHistogramColItem::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    fitCaption();
}

void CHistogramColItem::fitCaption()
{
    // Narrower than its caption on one line the bar breaks it, down to the width of its longer
    // line in the smaller font: the chart's layout keeps that much, not the one-line width.
    const QFontMetrics small(CUIResMgr::getInstance()->font(QStringLiteral("fnt_10")));
    int broken = 0;
    // For "5%~10%" the lines measured are "5%~" and "10%~". Only the first is really drawn with
    // its "~", so the last is measured slightly too wide, which errs on the roomy side.
    for (const QString& line : m_strCaption.split(QLatin1Char('~'))) {
        broken = std::max(broken, small.horizontalAdvance(line + QLatin1Char('~')) + 2);
    }
    m_pCaption->setMinimumWidth(broken);
    const QFont& font = CUIResMgr::getInstance()->font(QStringLiteral("fnt_12"));
    const bool fits = QFontMetrics(font).horizontalAdvance(m_strCaption) <= width();
    const int cut = m_strCaption.indexOf(QLatin1Char('~'));
    // A caption without "~", such as "0", has no place to break and stays on one line in the
    // normal font even when it is too wide.
    if (fits || cut < 0) {
        m_pCaption->setFontKey("fnt_12");
        m_pCaption->setText(m_strCaption);
    } else {
        m_pCaption->setFontKey("fnt_10");
        // The "~" stays at the end of the first line, so "5%~10%" becomes "5%~" above "10%".
        m_pCaption->setText(m_strCaption.left(cut + 1) + QLatin1Char('\n') + m_strCaption.mid(cut + 1));
    }
}

// The total is the sum over all bars, so a bar's height shows its part of the whole and not its
// size against the tallest bar.
void CHistogramColItem::setValue(int count, int total)
{
    m_nCount = count;
    m_nTotal = total;
    m_pBar->update();
}

void CHistogramColItem::setColors(const QString& barKey, const QString& textKey)
{
    m_strBarKey = barKey;
    m_strTextKey = textKey;
    m_pBar->update();
}

bool CHistogramColItem::eventFilter(QObject* watched, QEvent* event)
{
    // Painting on m_pBar is allowed only while it handles its own paint event, so the drawing is
    // hooked in here. Returning true keeps m_pBar from painting itself afterwards.
    if (watched == m_pBar && event->type() == QEvent::Paint) {
        paintBar();
        return true;
    }
    return CBaseWidget::eventFilter(watched, event);
}

// In the item's coordinates (H, W of the whole item; the caption takes the bottom 27 px). A
// total of 0 (before the first reply, or a reply of no stocks) has no height: an empty bar.
void CHistogramColItem::paintBar()
{
    if (m_nTotal <= 0 || m_strBarKey.isEmpty()) {
        return;
    }
    QPainter painter(m_pBar);
    // Moves the origin from the bar area's corner to the item's, so the sums below can use the
    // height of the whole item.
    painter.translate(-m_pBar->pos());
    const double h = height();
    const double w = width();
    const double share = static_cast<double>(m_nCount) / m_nTotal;
    // In an item 154 px high, 100 px remain for a full bar. A share of 0.25 puts the top at 154 -
    // 25 - 27 = 102 and makes the bar 25 px high, ending where the caption starts. The count's box
    // runs from 75 to 102, directly above the bar.
    const double top = h - (h - kBarTexts) * share - kCaptionHeight;
    painter.fillRect(QRectF(0, top, w, h - kCaptionHeight - top), CUIResMgr::getInstance()->color(m_strBarKey));
    painter.setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    // A bar without a text key of its own writes its count in the bar colour.
    painter.setPen(CUIResMgr::getInstance()->color(m_strTextKey.isEmpty() ? m_strBarKey : m_strTextKey));
    painter.drawText(QRectF(0, h - (h - kBarTexts) * share - kBarTexts, w, kCaptionHeight), Qt::AlignCenter,
                     QString::number(m_nCount));
}

// ---- one total ----------------------------------------------------------------------------------

CHistogramButtomItem::CHistogramButtomItem(int type, QWidget* parent) : CBaseWidget(parent), m_nType(type) {}

// More digits make the item need more width, so the layout has to ask for the size hint again, not
// just repaint.
void CHistogramButtomItem::setCount(int count)
{
    m_nCount = count;
    updateGeometry();
    update();
}

void CHistogramButtomItem::setShare(double share)
{
    m_dShare = share;
    updateGeometry();
    update();
}

void CHistogramButtomItem::setRiseFallMode(int mode)
{
    m_nMode = mode;
    update();
}

// Mode 1 swaps the fall and rise keys. The flat total, and any total in a mode other than 0 and 1,
// gets the no-change key.
QString CHistogramButtomItem::colorKey() const
{
    if (m_nMode == 0 && m_nType == TypeFall) {
        return QLatin1String(kFall);
    }
    if (m_nMode == 0 && m_nType == TypeRise) {
        return QLatin1String(kRise);
    }
    if (m_nMode == 1 && m_nType == TypeRise) {
        return QLatin1String(kFall);
    }
    if (m_nMode == 1 && m_nType == TypeFall) {
        return QLatin1String(kRise);
    }
    return QLatin1String(kNoChange);
}

// The arrow follows the type and its colour the mode: a fall points down in both modes, green in
// mode 0 and red in mode 1. An empty key means no icon, which labelRight and paintEvent both test
// for.
QString CHistogramButtomItem::iconKey() const
{
    if (m_nType == TypeFall && (m_nMode == 0 || m_nMode == 1)) {
        return m_nMode == 0 ? QStringLiteral("norva_ico_green_down") : QStringLiteral("norva_ico_red_down");
    }
    if (m_nType == TypeRise && (m_nMode == 0 || m_nMode == 1)) {
        return m_nMode == 0 ? QStringLiteral("norva_ico_red_up") : QStringLiteral("norva_ico_green_up");
    }
    return QString();
}

QString CHistogramButtomItem::labelText() const
{
    const QString word = m_nType == TypeFall ? tr("下跌 ") : m_nType == TypeRise ? tr("上涨 ") : tr("平盘 ");
    return word + QString::number(m_nCount);
}

QString CHistogramButtomItem::shareText() const
{
    // The share is kept as a percentage while formatNumber is given a fraction, so 25.0 goes in as
    // 0.25.
    return formatNumber(m_dShare / 100.0, 2, uicore::FormatPercent);
}

// The offsets repeat those in paintEvent and must change together with them. A text of 60 px with
// an icon of 12 px ends at 60 + 3 + 12 = 75; without an icon the end is 62.
int CHistogramButtomItem::labelRight() const
{
    auto* skin = CUIResMgr::getInstance();
    const int textWidth = QFontMetrics(skin->font(QStringLiteral("fnt_14"))).horizontalAdvance(labelText());
    const QString icon = iconKey();
    return icon.isEmpty() ? textWidth + 2 : textWidth + 3 + skin->pixmap(icon).width();
}

// The share sits at the right edge in a slot of at least 50 px, but never closer than 6 px to the
// label. With a label ending at 75 and a 45 px share, a width of 200 gives x = 150; a width of 120
// gives 81, because 70 would run into the label.
int CHistogramButtomItem::shareLeft() const
{
    const QFontMetrics metrics(CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    const int shareWidth = metrics.horizontalAdvance(shareText()) + 2;
    return std::max(width() - std::max(shareWidth, 50), labelRight() + 6);
}

// Adds up the same pieces that shareLeft and paintEvent place, so at this width label and share
// stand side by side without touching. The flat total has a floor of its own because its two
// columns hold just the middle bar.
QSize CHistogramButtomItem::minimumSizeHint() const
{
    const QFontMetrics metrics(CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    const int content = labelRight() + 6 + metrics.horizontalAdvance(shareText()) + 2;
    return {m_nType == TypeFlat ? std::max(content, kFlatMinWidth) : content, kTotalHeight};
}

void CHistogramButtomItem::paintEvent(QPaintEvent* /*event*/)
{
    auto* skin = CUIResMgr::getInstance();
    QPainter painter(this);
    const QString key = colorKey();
    const QColor& color = skin->color(key);
    painter.fillRect(QRect(0, 0, width(), 8), color);
    const QFont& font = skin->font(QStringLiteral("fnt_14"));
    painter.setFont(font);
    painter.setPen(m_nType == TypeFlat ? skin->color(QLatin1String(kTextNoChange)) : color);
    const QString text = labelText();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    painter.drawText(QRect(0, 13, textWidth + 2, height() - 13), Qt::AlignLeft, text);
    const QString icon = iconKey();
    if (!icon.isEmpty()) {
        painter.drawPixmap(textWidth + 3, 15, skin->pixmap(icon));
    }
    const QString share = shareText();
    const int x = shareLeft();
    const int shareWidth = QFontMetrics(font).horizontalAdvance(share) + 2;
    // The box is at least as wide as the share, so a narrow item does not shrink the box below its
    // text.
    painter.drawText(QRect(x, 13, std::max(width() - x, shareWidth), height() - 13), Qt::AlignLeft, share);
}

// ---- the chart ----------------------------------------------------------------------------------

CHistogramWidget::CHistogramWidget(QWidget* parent) : CBaseWidget(QStringLiteral("norva_panel_bg_white"), false, parent)
{
    setMinimumSize(885, 252);
    buildDefault();
}

CHistogramWidget::~CHistogramWidget() = default;

// Estimates a width from the texts themselves, for bars and totals separately, and takes the
// larger. Captions are measured broken at "~" in the small font, the narrowest form fitCaption can
// give them.
int CHistogramWidget::compactWidth() const
{
    constexpr int kMargins = 40;
    const QFontMetrics small(CUIResMgr::getInstance()->font(QStringLiteral("fnt_10")));
    int bars = 0;
    for (const CHistogramColItem* bar : m_bars) {
        int widest = bar->minimumWidth();
        for (const QString& line : bar->captionText().split(QLatin1Char('~'))) {
            widest = std::max(widest, small.horizontalAdvance(line + QLatin1Char('~')) + 2);
        }
        bars += widest + kSpacing;
    }
    int totals = 2 * kSpacing;
    for (const CHistogramButtomItem* item : {m_pFall, m_pFlat, m_pRise}) {
        if (item != nullptr) {
            const QFontMetrics text(CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
            // Room for a count of four more digits than the one shown now.
            const int room = text.horizontalAdvance(QStringLiteral("0000"));
            // The spare digits let a count grow during the day without needing a wider window at
            // once.
            totals += std::max(item->minimumSizeHint().width(),
                               item->labelRight() + room + 8 + text.horizontalAdvance(item->shareText()));
        }
    }
    return kMargins + std::max(bars, totals);
}

// The sum is 8 + 54 + 20 + 4 + 32 = 118 px: narrow margins, a bar's texts, its least room, one
// narrow gap and the totals.
int CHistogramWidget::compactHeight()
{
    return 2 * kMinSpacing + kBarTexts + kMinBarRoom + kMinSpacing + kTotalHeight;
}

// Returns 0 for fall, 1 for flat and 2 for rise, the same numbers the totals use as their type.
// Only (0, 0) is flat, so it must be tested first: (-500, 0) is a fall and (0, 500) a rise, though
// each has a 0 in it.
int CHistogramWidget::sectionClass(qint64 minRatio, qint64 maxRatio)
{
    if (minRatio == 0 && maxRatio == 0) {
        return 1;
    }
    if (minRatio < 0 || maxRatio < 0) {
        return 0;
    }
    return 2;
}

// A 0 is either a real limit or an open end, and the sign of the other limit tells which. (0,
// -2000) is open below and reads "<-20%", while (0, 500) reads "0~5%"; (2000, 0) is open above and
// reads ">20%", while (-500, 0) reads "-5%~0".
QString CHistogramWidget::sectionCaption(qint64 minRatio, qint64 maxRatio)
{
    if (minRatio == 0 && maxRatio == 0) {
        return QStringLiteral("0");
    }
    if (minRatio == 0) {
        return (maxRatio < 0 ? QStringLiteral("<") : QStringLiteral("0~")) + percentOf(maxRatio);
    }
    if (maxRatio == 0) {
        return minRatio < 0 ? percentOf(minRatio) + QStringLiteral("~0") : QStringLiteral(">") + percentOf(minRatio);
    }
    return percentOf(minRatio) + QLatin1Char('~') + percentOf(maxRatio);
}

CHistogramButtomItem* CHistogramWidget::total(int type) const
{
    return type == 0 ? m_pFall : type == 1 ? m_pFlat : type == 2 ? m_pRise : nullptr;
}

void CHistogramWidget::buildFrame()
{
    // A widget holds one layout at a time, so a former m_pOuter must be deleted before this runs
    // again.
    m_pOuter = new QVBoxLayout(this);
    m_pOuter->setContentsMargins(0, 0, 0, 0);
    m_pOuter->setSpacing(0);
    m_pFrame = new uicore::CImageWidget(QStringLiteral("img_border"), 2, 4, 2, 4, this);
    m_pOuter->addWidget(m_pFrame);
    m_pGrid = new QGridLayout(m_pFrame);
    m_pGrid->setSpacing(kSpacing);
    m_pGrid->setContentsMargins(kSideMargin, kVerticalMargin, kSideMargin, kVerticalMargin);
}

// Eleven bars share twelve columns: bars 0 to 4 take columns 0 to 4, the middle bar columns 5 and
// 6, and bars 6 to 10 columns 7 to 11. The totals span the same three groups, so each stands below
// its bars.
void CHistogramWidget::buildDefault()
{
    buildFrame();
    for (int i = 0; i < static_cast<int>(kDefaultSections.size()); ++i) {
        auto* bar = new CHistogramColItem(sectionCaption(kDefaultSections[i].first, kDefaultSections[i].second), m_pFrame);
        m_bars.insert(i, bar);
        if (i < 5) {
            m_pGrid->addWidget(bar, 0, i);
        } else if (i == 5) {
            bar->setFixedWidth(kDefaultMiddleWidth);
            m_pGrid->addWidget(bar, 0, 5, 1, 2, Qt::AlignHCenter);
        } else {
            m_pGrid->addWidget(bar, 0, i + 1);
        }
    }
    m_pFall = new CHistogramButtomItem(0, m_pFrame);
    m_pFlat = new CHistogramButtomItem(1, m_pFrame);
    m_pRise = new CHistogramButtomItem(2, m_pFrame);
    for (CHistogramButtomItem* item : {m_pFall, m_pFlat, m_pRise}) {
        item->setFixedHeight(kTotalHeight);
        item->setRiseFallMode(m_nMode);
    }
    m_pGrid->addWidget(m_pFall, 1, 0, 1, 5);
    m_pGrid->addWidget(m_pFlat, 1, 5, 1, 2);
    m_pGrid->addWidget(m_pRise, 1, 7, 1, 5);
}

void CHistogramWidget::rebuild(const norva::quote::QueryRFCountRsp& reply)
{
    // The frame holds the grid, the bars and the totals: all of them go with it.
    m_bars.clear();
    // The pointers are emptied before the frame is deleted, so none is left pointing at a
    // destroyed child.
    m_pFall = m_pFlat = m_pRise = nullptr;
    delete m_pFrame;
    // Without this the new layout in buildFrame would be refused, because the widget would still
    // have its old one.
    delete m_pOuter;
    buildFrame();

    const int n = reply.section_info_size();
    // The index of the middle bar and the number of bars to its left: 11 buckets give 5. The
    // division rounds toward zero, so an empty reply gives 0 as well.
    const int h = (n - 1) / 2;
    // For h = 5: 813 / 12 = 67, less 16 is 51, then (5 * 51 + 16) / 5 = 54 px in whole numbers.
    // The separate case for h = 0 avoids a division by zero.
    const int middleWidth = h == 0 ? 130 : (h * (813 / (2 * h + 2) - 16) + 16) / h;
    const Totals totals = totalsOf(reply);
    // The middle bar covers columns h and h + 1, so the bars to its right start at h + 2, which is
    // 7 for eleven buckets.
    int column = h + 2;
    for (int i = 0; i < n; ++i) {
        const auto& section = reply.section_info(i);
        auto* bar = new CHistogramColItem(sectionCaption(section.min_rf_ratio(), section.max_rf_ratio()), m_pFrame);
        m_bars.insert(i, bar);
        bar->setValue(countOf(section.vol()), totals.all());
        if (i < h) {
            m_pGrid->addWidget(bar, 0, i);
            if (const char* key = sideKey(true, m_nMode)) {
                bar->setColors(QLatin1String(key), QLatin1String(key));
            }
        } else if (i == h) {
            bar->setFixedWidth(middleWidth);
            m_pGrid->addWidget(bar, 0, h, 1, 2, Qt::AlignHCenter);
            bar->setColors(QLatin1String(kNoChange), QLatin1String(kTextNoChange));
        } else {
            m_pGrid->addWidget(bar, 0, column++);
            if (const char* key = sideKey(false, m_nMode)) {
                bar->setColors(QLatin1String(key), QLatin1String(key));
            }
        }
    }
    m_pFall = new CHistogramButtomItem(0, m_pFrame);
    m_pFlat = new CHistogramButtomItem(1, m_pFrame);
    m_pRise = new CHistogramButtomItem(2, m_pFrame);
    // The order must match the item list in the loop below, since type walks through both.
    const qint64 counts[] = {totals.fall, totals.flat, totals.rise};
    int type = 0;
    for (CHistogramButtomItem* item : {m_pFall, m_pFlat, m_pRise}) {
        item->setFixedHeight(kTotalHeight);
        item->setRiseFallMode(m_nMode);
        item->setCount(clamped(counts[type]));
        item->setShare(shareOf(counts[type], totals.fall + totals.flat + totals.rise));
        ++type;
    }
    // One section only: no side bars, the totals still get a column each.
    const int span = std::max(h, 1);
    m_pGrid->addWidget(m_pFall, 1, 0, 1, span);
    m_pGrid->addWidget(m_pFlat, 1, h, 1, 2);
    m_pGrid->addWidget(m_pRise, 1, h + 2, 1, span);
    m_bNeedRebuild = false;
    keepCompactWidth();
}

// Raises the minimum width to what the present texts need and never lowers it, so the window does
// not shift about as counts gain and lose digits.
void CHistogramWidget::keepCompactWidth()
{
    if (m_pOuter == nullptr || m_pGrid == nullptr) {
        return;
    }
    // A minimum below what the bars and totals take lets a narrow window squeeze the grid under
    // its own, and the flat total's share runs into "上涨"; the gaps between the columns narrow
    // first (fitSpacing), down to kMinSpacing.
    const int needed = leastWidth();
    if (minimumWidth() < needed) {
        setMinimumWidth(needed);
    }
    fitSpacing();
}

// Takes the layout's minimum at the present gaps and margins and subtracts what they could still
// give up. With a minimum of 900, twelve columns, gaps of 16 and sides of 20, that is 900 - 12 *
// 11 - 32 = 736.
int CHistogramWidget::leastWidth() const
{
    if (m_pOuter == nullptr || m_pGrid == nullptr) {
        return minimumWidth();
    }
    const int gaps = std::max(m_pGrid->columnCount() - 1, 0);
    const QMargins sides = m_pGrid->contentsMargins();
    return m_pOuter->totalMinimumSize().width() - (m_pGrid->horizontalSpacing() - kMinSpacing) * gaps -
           (sides.left() + sides.right() - 2 * kMinSpacing);
}

// Narrows the gaps first and the side margins only after that. Say twelve columns take 684 px
// bare: a width of 800 leaves 76 / 11, so gaps of 6 and full sides of 20, while 740 forces the
// gaps to 4 and leaves (740 - 684 - 44) / 2 = 6 for each side.
void CHistogramWidget::fitSpacing()
{
    if (m_pOuter == nullptr || m_pGrid == nullptr) {
        return;
    }
    const int spacing = m_pGrid->horizontalSpacing();
    // At least 1, because the spare width is divided by it.
    const int gaps = std::max(m_pGrid->columnCount() - 1, 1);
    const QMargins sides = m_pGrid->contentsMargins();
    // What the grid takes with no gap and no side margin at all, then the widest gaps that leave
    // it in the width at its full side margins; short of the narrowest gaps, the sides narrow.
    const int bare = m_pOuter->totalMinimumSize().width() - spacing * gaps - sides.left() - sides.right();
    const int fits = std::clamp((width() - bare - 2 * kSideMargin) / gaps, kMinSpacing, kSpacing);
    // Here and below a value is set only when it differs, so a resize that changes nothing does
    // not invalidate the layout.
    if (fits != spacing) {
        m_pGrid->setHorizontalSpacing(fits);
    }
    const int side = std::clamp((width() - bare - fits * gaps) / 2, kMinSpacing, kSideMargin);
    if (sides.left() != side || sides.right() != side) {
        m_pGrid->setContentsMargins(side, sides.top(), side, sides.bottom());
    }
    // Short of its full gaps the bars would give up the room they are drawn in.
    const bool tight = height() < 2 * kVerticalMargin + kBarTexts + kMinBarRoom + kSpacing + kTotalHeight;
    // The limit is 24 + 54 + 20 + 16 + 32 = 146 px; below it the vertical gap and margins drop to
    // 4.
    const int vertical = tight ? kMinSpacing : kSpacing;
    const int margin = tight ? kMinSpacing : kVerticalMargin;
    if (m_pGrid->verticalSpacing() != vertical) {
        m_pGrid->setVerticalSpacing(vertical);
    }
    // Read again because the sides may just have changed; writing back the earlier copy would undo
    // that.
    const QMargins margins = m_pGrid->contentsMargins();
    if (margins.top() != margin || margins.bottom() != margin) {
        m_pGrid->setContentsMargins(margins.left(), margin, margins.right(), margin);
    }
}

void CHistogramWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    fitSpacing();
}

void CHistogramWidget::setData(const std::shared_ptr<norva::quote::QueryRFCountRsp>& reply)
{
    if (!reply) {
        return;
    }
    // Both refusals come before anything is touched, so the chart keeps showing the last accepted
    // reply.
    if (reply->section_info_size() > kMaxSections) {
        NLOG_ERR << " rise/fall reply of " << reply->section_info_size() << " buckets refused, at most " << kMaxSections;
        return;
    }
    // The grid's columns depend only on the number of buckets, so with an equal count new limits
    // and counts fit into the bars already there.
    if (m_bNeedRebuild || m_bars.size() != reply->section_info_size()) {
        rebuild(*reply);
        return;
    }
    const Totals totals = totalsOf(*reply);
    for (int i = 0; i < reply->section_info_size(); ++i) {
        const auto& section = reply->section_info(i);
        // Bars are keyed 0 to n - 1 by both build methods and the sizes are equal here, so the
        // lookup finds a bar for each i.
        CHistogramColItem* bar = m_bars.value(i);
        bar->setCaptionText(sectionCaption(section.min_rf_ratio(), section.max_rf_ratio()));
        bar->setValue(countOf(section.vol()), totals.all());
    }
    const qint64 counts[] = {totals.fall, totals.flat, totals.rise};
    int type = 0;
    for (CHistogramButtomItem* item : {m_pFall, m_pFlat, m_pRise}) {
        item->setCount(clamped(counts[type]));
        item->setShare(shareOf(counts[type], totals.fall + totals.flat + totals.rise));
        ++type;
    }
    // New counts can widen the totals, so the minimum width and the gaps are checked again, as
    // rebuild does at its end.
    keepCompactWidth();
}

void CHistogramWidget::colorSideBars()
{
    // The same middle as in rebuild, which keeps a change of mode and a rebuild in agreement:
    // eleven bars give index 5.
    const int middle = (m_bars.size() - 1) / 2;
    for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
        if (it.key() == middle) {
            it.value()->setColors(QLatin1String(kNoChange), QLatin1String(kTextNoChange));
        } else if (const char* key = sideKey(it.key() < middle, m_nMode)) {
            it.value()->setColors(QLatin1String(key), QLatin1String(key));
        }
    }
}

void CHistogramWidget::setRiseFallMode(int mode)
{
    // Stored before the early return, so bars and totals built later take up the mode even when
    // there are none to colour now.
    m_nMode = mode;
    if (m_bars.isEmpty()) {
        return;
    }
    colorSideBars();
    for (CHistogramButtomItem* item : {m_pFall, m_pFlat, m_pRise}) {
        item->setRiseFallMode(mode);
    }
}

}  // namespace norva::pylon::ui
