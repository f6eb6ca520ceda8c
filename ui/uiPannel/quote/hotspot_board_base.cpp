#include "ui/uiPannel/quote/hotspot_board_base.h"

#include <QDateTime>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"
#include "ui/uiComponent/quoteTable/histogram_widget.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/panel_quoter_base.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;

constexpr int kRiseColourSetting = 5000006;
constexpr int kLanguageSetting = 5000005;
constexpr int kSkinSetting = 5000007;
constexpr std::uint32_t kSwitchPanelType = 5000011;
constexpr int kIndexTabBarId = 0x10000002;
constexpr int kRefreshMs = 1000;
constexpr int kRfCountCarrier = 900;
// The upper and the lower area share a tall board 1 : 2.
constexpr int kLowerStretch = 2;
constexpr int kShortGap = 6;
constexpr int kTightGap = 4;
constexpr int kHistogramLeast = 500;
constexpr int kUpperGap = 20;
constexpr int kUpperSide = 20;
constexpr int kUpperCompactSide = 8;

std::function<std::int64_t()>& clockSlot()
{
    static std::function<std::int64_t()> s_clock;
    return s_clock;
}

std::int64_t nowSeconds()
{
    const auto& clock = clockSlot();
    return clock ? clock() : QDateTime::currentSecsSinceEpoch();
}

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

std::shared_ptr<datacenter::CUserData> boardUserData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

void styleTabBar(uicore::CTabBar* bar)
{
    bar->setTextColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"),
                          QStringLiteral("clr_tabbar_hover"));
    bar->setFontKey(QStringLiteral("fnt_14"));
    bar->setContentAlignment(Qt::AlignLeft);
}

// The key a reply of one of the three list classes is stored under; "" for any other message.
std::string sortKeyOf(const data::IMessagePtr& reply)
{
    if (std::dynamic_pointer_cast<pbq::QueryStockSortMsgRsp>(reply)) {
        return tradehelper::MakeStockSortKey(reply);
    }
    if (std::dynamic_pointer_cast<pbq::QueryPlateSortMsgRsp>(reply)) {
        return tradehelper::MakePlateSortKey(reply);
    }
    if (std::dynamic_pointer_cast<pbq::QueryShareWarrantSortMsgRsp>(reply)) {
        return tradehelper::MakeSharedWarrantSortKey(reply);
    }
    return std::string();
}

// The store's type id of a reply of the three list classes, 0 for any other message.
int sortTypeOf(const data::IMessagePtr& reply)
{
    if (std::dynamic_pointer_cast<pbq::QueryStockSortMsgRsp>(reply)) {
        return datacenter::recordTypeId<pbq::QueryStockSortMsgRsp>();
    }
    if (std::dynamic_pointer_cast<pbq::QueryPlateSortMsgRsp>(reply)) {
        return datacenter::recordTypeId<pbq::QueryPlateSortMsgRsp>();
    }
    if (std::dynamic_pointer_cast<pbq::QueryShareWarrantSortMsgRsp>(reply)) {
        return datacenter::recordTypeId<pbq::QueryShareWarrantSortMsgRsp>();
    }
    return 0;
}

constexpr int kNameColumn = 1;

}  // namespace

// The lower area asks for the height its cards' rows take.
class CHotSpotBoardBase::CCardArea : public uicore::CImageWidget
{
public:
    using CImageWidget::CImageWidget;

    void setPreferredHeight(int height)
    {
        if (height != m_nPreferred) {
            m_nPreferred = height;
            updateGeometry();
        }
    }
    QSize sizeHint() const override
    {
        QSize hint = CImageWidget::sizeHint();
        if (m_nPreferred > 0) {
            hint.setHeight(m_nPreferred);
        }
        return hint;
    }

private:
    int m_nPreferred = 0;
};

namespace {

// The cell margins a text is drawn inside of, in the cells and in the header alike.
int textMargins()
{
    auto* skin = uicore::CUIResMgr::getInstance();
    return skin->size(QStringLiteral("siz_hpf_table_cell_margin_x")) +
           skin->size(QStringLiteral("siz_hpf_table_cell_margin_y"));
}

// The skin's text size of the tables.
int normalPixels()
{
    const QFont& font = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal"));
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

int titleMargin()
{
    return uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_table_column_x_min_margin"));
}

// The font at that pixel size, itself for 0.
QFont sized(QFont font, int pixels)
{
    if (pixels > 0) {
        font.setPixelSize(pixels);
    }
    return font;
}

const uicore::CBaseHpfTablePanelColumn* cellsOf(const CHotSpotBoardBase::Card& card, int column)
{
    const uicore::CBaseHpfTablePanel* panel = card.table->hpfPanel();
    return panel != nullptr ? dynamic_cast<const uicore::CBaseHpfTablePanelColumn*>(
                                  panel->columnAt(card.table->columnPosition(column)))
                            : nullptr;
}

// What a column's cells keep around their text: the margins and the grid lines of a row.
int cellOverhead(const uicore::CBaseHpfTablePanelColumn* cells)
{
    return cells != nullptr ? cells->columnWidth() - cells->textRect(cells->rowRect(0)).width()
                            : textMargins();
}

// Every shown column paints in that pixel size (a skin reload gives the columns their own back).
bool shownAt(const CHotSpotBoardBase::Card& card, int pixels)
{
    return std::all_of(card.shown.cbegin(), card.shown.cend(), [&card, pixels](int column) {
        const auto* cells = cellsOf(card, column);
        return cells == nullptr || QFontInfo(cells->columnFont()).pixelSize() == pixels;
    });
}

// A column's title whole: at the skin's text size with the room the header's own fit gives it,
// in a smaller text (a narrow board) with just the room its cell draws it in.
int titleNeed(const CHotSpotBoardBase::Card& card, int column, int pixels)
{
    const uicore::CBaseTableHeader* header =
        card.table->hpfPanel() != nullptr ? card.table->hpfPanel()->header() : nullptr;
    if (header == nullptr) {
        return 0;
    }
    const int size = pixels > 0 ? pixels : card.table->fontPixelSize();
    const bool smaller = size > 0 && size < normalPixels();
    return header->titleWidth(column, pixels) + (smaller ? textMargins() : 2 * titleMargin());
}

// What a column takes at that font size for every cell text (laid out as the paint lays it,
// glyph by glyph) and its title to read whole.
int columnNeed(const CHotSpotBoardBase::Card& card, int column, int pixels)
{
    const auto* cells = cellsOf(card, column);
    int widest = 0;
    if (cells != nullptr) {
        const QFont font = sized(cells->columnFont(), pixels);
        const QFontMetrics metrics(font);
        for (int row = 0; row < card.table->rowCount(); ++row) {
            const QString text = card.table->cellText(row, column);
            // Laid out whole the text can take more than glyph by glyph, on some screens less.
            widest = std::max({widest, uicore::CBaseHpfTablePanelColumn::paintedWidth(text, font),
                               metrics.horizontalAdvance(text)});
        }
    }
    return std::max(widest + cellOverhead(cells), titleNeed(card, column, pixels));
}

// The narrowest a name gets: its first character and the dots of the cut; its fair room: four
// characters whole, what most of the market's names take.
int nameFloor(const CHotSpotBoardBase::Card& card, int pixels, bool fair = false)
{
    const auto* cells = cellsOf(card, kNameColumn);
    const QFont font =
        sized(cells != nullptr ? cells->columnFont()
                               : uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal")),
              pixels);
    // The paint keeps a glyph while it and the dots stay short of the room; the title stays
    // whole all the same.
    const QString sample = fair ? QString(4, QChar(0x4E2D)) : QStringLiteral("中...");
    return std::max(uicore::CBaseHpfTablePanelColumn::paintedWidth(sample, font) + 1 + cellOverhead(cells),
                    titleNeed(card, kNameColumn, pixels));
}

// The width the columns have: rows the table cannot show whole scroll beside a bar that takes its
// width from them.
int columnRoom(const CHotSpotBoardBase::Card& card)
{
    const bool scrolls = card.table->height() < card.table->heightForRows(card.table->rowCount());
    const auto* bar = card.table->verticalScrollBar();
    return card.table->width() - (scrolls && bar != nullptr ? bar->width() : 0);
}

// The grid lines between the cells, which come on top of the column widths.
int gridOf(const CHotSpotBoardBase::Card& card)
{
    const uicore::CBaseTableHeader* header =
        card.table->hpfPanel() != nullptr ? card.table->hpfPanel()->header() : nullptr;
    if (header == nullptr) {
        return 0;
    }
    int widths = 0;
    for (const int column : card.shown) {
        widths += card.table->columnWidth(column);
    }
    return std::max(header->contentWidth() - widths, 0);
}

}  // namespace

CHotSpotBoardBase::CHotSpotBoardBase(const QString& timerName, QWidget* parent)
    : CImageWidget(QStringLiteral("norva_bg_under"), 2, 4, 2, 4, parent), m_strTimerName(timerName)
{
    m_pSortRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pSortRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](data::IMessagePtr reply) { onStoredSort(reply); });
    m_pRfRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRfRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](data::IMessagePtr carrier) { emitRfCount(carrier); });
}

CHotSpotBoardBase::~CHotSpotBoardBase()
{
    // Handles first: no store callback runs into a relay whose board is going.
    m_mapSortSubs.clear();
    for (Card& card : m_cards) {
        if (card.table != nullptr) {
            card.table->setModel(nullptr);
        }
    }
}

QString CHotSpotBoardBase::chinaMinuteText(std::int64_t utcSeconds)
{
    const QDateTime china = QDateTime::fromSecsSinceEpoch(utcSeconds + 8 * 3600, Qt::UTC);
    const QDate date = china.date();
    const QTime time = china.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", date.year(), date.month(), date.day(), time.hour(),
                             time.minute());
}

void CHotSpotBoardBase::setClock(std::function<std::int64_t()> clock)
{
    clockSlot() = std::move(clock);
}

void CHotSpotBoardBase::refreshTimeLabel()
{
    if (m_pUpdateTimeLabel != nullptr) {
        m_pUpdateTimeLabel->setText(tr("更新时间:%1(中国)").arg(chinaMinuteText(nowSeconds())));
    }
}

void CHotSpotBoardBase::initTopArea(const TabList& indexTabs, const char* chartSubscriber, bool chartVisible,
                                    int indexBarWidth, bool columnsStretch)
{
    m_nRiseFallMode = CPanelQuoterBase::currentUpColorMode();
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setSpacing(15);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);

    auto* upper = new uicore::CImageWidget(QStringLiteral("panel_raduis_right_bg"), 18, 20, 18, 20, this);
    upper->setObjectName(QStringLiteral("hotspotUpperArea"));
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setSpacing(kUpperGap);
    upperLayout->setContentsMargins(kUpperSide, 15, kUpperSide, 15);
    m_pUpperLayout = upperLayout;

    auto* left = new QVBoxLayout;
    m_pLeftColumn = left;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(10);
    m_pTradeViewTabBar = new uicore::CTabBar(kIndexTabBarId, upper);
    m_pTradeViewTabBar->setObjectName(QStringLiteral("tradeViewTabBar"));
    styleTabBar(m_pTradeViewTabBar);
    m_pTradeViewTabBar->setFixedWidth(indexBarWidth);
    m_nIndexBarWidth = indexBarWidth;
    for (const auto& [text, key] : indexTabs) {
        const int index = m_pTradeViewTabBar->addTab(tr(text.toUtf8().constData()));
        m_pTradeViewTabBar->setTabData(index, key);
    }
    connect(m_pTradeViewTabBar, &QTabBar::currentChanged, this, &CHotSpotBoardBase::slotTradeViewChanged);
    const auto proxy = quotePanelQuoteProxy();
    const int subscriber = proxy ? proxy->RegisterSubscriber(chartSubscriber, false) : -1;
    m_pMinChart = new CMinChartWidget(subscriber, upper);
    m_pMinChart->setObjectName(QStringLiteral("hotspotMinChart"));
    left->addWidget(m_pTradeViewTabBar);
    left->addWidget(m_pMinChart, 1);
    if (!chartVisible) {
        m_pTradeViewTabBar->hide();
        m_pMinChart->hide();
    }

    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->setContentsMargins(0, 0, 0, 0);
    m_pRightColumn = right;
    auto* titleRow = new QHBoxLayout;
    m_pTitleRow = titleRow;
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_pHistogramTitle = new uicore::CSimpleTextWidget(tr("涨跌分布"), upper);
    m_pHistogramTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pUpdateTimeLabel = new uicore::CSimpleTextWidget(QString(), upper);
    m_pUpdateTimeLabel->setObjectName(QStringLiteral("updateTimeLabel"));
    m_pUpdateTimeLabel->setFontKey(QStringLiteral("fnt_12"));
    m_pUpdateTimeLabel->setFixedWidth(190);
    refreshTimeLabel();
    titleRow->addWidget(m_pHistogramTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_pUpdateTimeLabel);
    m_pHistogram = new CHistogramWidget(upper);
    m_pHistogram->setObjectName(QStringLiteral("hotspotHistogram"));
    // Beside a visible chart the histogram keeps the width its captions and totals need; alone it
    // keeps at least what its layout takes (its own minimum).
    m_bChartBeside = chartVisible;
    m_pHistogram->setMinimumSize(kHistogramLeast, kTallHistogramHeight);
    m_pHistogram->setRiseFallMode(m_nRiseFallMode);
    m_pMinChart->setRiseFallMode(m_nRiseFallMode);
    right->addLayout(titleRow);
    right->addWidget(m_pHistogram, 1);

    const int stretch = columnsStretch ? 1 : 0;
    upperLayout->addLayout(left, stretch);
    upperLayout->addLayout(right, stretch);
    if (!columnsStretch) {
        upperLayout->addStretch();
    }
    m_pMainLayout->addWidget(upper, 1);
}

void CHotSpotBoardBase::buildLowerArea()
{
    m_bInit = true;
    auto* lower = new CCardArea(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, this);
    lower->setObjectName(QStringLiteral("hotspotLowerArea"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(20, 20, 20, 15);
    lowerLayout->setSpacing(23);
    m_pLowerLayout = lowerLayout;
    m_pLower = lower;
    buildCards(lowerLayout);
    fitChrome();
    m_pMainLayout->addWidget(lower, kLowerStretch);

    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(m_strTimerName);
    m_pTimer->setInterval(kRefreshMs);
    connect(m_pTimer, &QTimer::timeout, this, &CHotSpotBoardBase::slotTimeOut);
    m_pTimer->start();

    slotTradeViewChanged(m_pTradeViewTabBar->currentIndex());
    connect(this, &CHotSpotBoardBase::sigSortData, this, &CHotSpotBoardBase::slotAddSortData);
    subscribeSortData();
    retranslateUi();
}

std::pair<QHBoxLayout*, QHBoxLayout*> CHotSpotBoardBase::addCardRows(QVBoxLayout* lower)
{
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    for (QHBoxLayout* row : {top, bottom}) {
        row->setSpacing(19);
        row->setContentsMargins(0, 0, 0, 0);
        lower->addLayout(row, 1);
        m_cardRows << row;
    }
    return {top, bottom};
}

QVBoxLayout* CHotSpotBoardBase::addCardFrame(QHBoxLayout* row, int topMargin)
{
    auto* frame = new uicore::CImageWidget(QStringLiteral("img_border"), 2, 4, 2, 4, this);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(1, topMargin, 1, 1);
    row->addWidget(frame, 1);
    return layout;
}

CHotSpotBoardBase::Card& CHotSpotBoardBase::storeCard(QVBoxLayout* layout, QHBoxLayout* header, int headerStretch,
                                                      int target, Card card, int nameWidth)
{
    header->addStretch();
    layout->addLayout(header, headerStretch);
    m_cards.insert(target, card);
    Card& stored = m_cards[target];
    makeTable(stored, nameWidth);
    layout->addWidget(stored.table, 0);
    return stored;
}

CHotSpotBoardBase::Card& CHotSpotBoardBase::addTitledCard(QHBoxLayout* row, int target, int tableId, int nameWidth,
                                                          int headerStretch)
{
    QVBoxLayout* layout = addCardFrame(row, 1);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(10, 10, 10, 8);
    Card card;
    card.tableId = tableId;
    card.row = std::max(static_cast<int>(m_cardRows.indexOf(row)), 0);
    card.header = header;
    card.title = new uicore::CSimpleTextWidget(QString(), layout->parentWidget());
    card.title->setFontKey(QStringLiteral("fnt_14"));
    card.title->setFixedHeight(48);
    header->addWidget(card.title);
    return storeCard(layout, header, headerStretch, target, card, nameWidth);
}

CHotSpotBoardBase::Card& CHotSpotBoardBase::addTabbedCard(QHBoxLayout* row, int target, int tableId, int nameWidth,
                                                          const TabList& tabs, int width, int height,
                                                          int headerStretch)
{
    QVBoxLayout* layout = addCardFrame(row, 0);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(10, 0, 0, 0);
    Card card;
    card.tableId = tableId;
    card.row = std::max(static_cast<int>(m_cardRows.indexOf(row)), 0);
    card.header = header;
    card.tabBar = new uicore::CTabBar(0, layout->parentWidget());
    card.tabBar->setObjectName(QStringLiteral("hotspotTabBar_%1").arg(tableId));
    styleTabBar(card.tabBar);
    card.tabBar->setIconSpacing(10);
    // A card narrower than the bar's tabs squeezes them and cuts their texts (each whole in its
    // tip), never laying scroll arrows over them; the bar never widens the card.
    card.tabBar->setUsesScrollButtons(false);
    card.tabBar->setElideMode(Qt::ElideRight);
    card.tabBar->setExpanding(false);
    card.tabBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card.tabWidth = width;
    card.tabHeight = height;
    if (height > 0) {
        card.tabBar->setFixedHeight(height);
    }
    for (const auto& [text, data] : tabs) {
        const int index = card.tabBar->addTab(QString());
        card.tabBar->setTabData(index, data);
    }
    header->addWidget(card.tabBar);
    setTabTexts(card.tabBar, tabs, width);
    return storeCard(layout, header, headerStretch, target, card, nameWidth);
}

uicore::CTabBar* CHotSpotBoardBase::cardTabBar(int target) const
{
    const Card* c = card(target);
    return c ? c->tabBar : nullptr;
}

const CHotSpotBoardBase::TabList& CHotSpotBoardBase::rangeTabs()
{
    static const TabList s_tabs = {
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "振幅"), pbc::AMPLITUDE},
        {QT_TRANSLATE_NOOP("norva::pylon::ui::CHotSpotBoardBase", "委比"), pbc::COMMITTEE},
    };
    return s_tabs;
}

void CHotSpotBoardBase::makeTable(Card& card, int nameWidth)
{
    card.table = new CPriceDataTable(card.tableId, this, 16);
    card.table->setObjectName(QStringLiteral("hotspotTable_%1").arg(card.tableId));
    card.table->setTableOptions(card.table->tableOptions()
                                    .without(uicore::RowNumbers)
                                    .without(uicore::ContextMenu)
                                    .without(uicore::StatisticsRow)
                                    .without(uicore::ColumnResize)
                                    .without(uicore::Sorting)
                                    .with(uicore::ModelRowBackground));
    card.model = makeModel();
    card.table->setModel(card.model);
    card.table->setColumnWidth(1, nameWidth);
    card.nameWidth = nameWidth;
    card.table->installEventFilter(this);
}

void CHotSpotBoardBase::showColumns(int target, const QVector<int>& shown)
{
    const auto it = m_cards.find(target);
    if (it == m_cards.end() || it->table == nullptr || it->model == nullptr) {
        return;
    }
    it->shown = shown;
    for (int column = 0; column < it->model->columnCount(); ++column) {
        it->table->setColumnVisible(column, shown.contains(column));
    }
    fitCards();
}

QVector<int> CHotSpotBoardBase::leadingColumns(int last, const QVector<int>& extra)
{
    QVector<int> shown;
    for (int c = 0; c <= last; ++c) {
        shown.append(c);
    }
    return shown + extra;
}

void CHotSpotBoardBase::tabChanged(int target, int index, const TabColumns& columns, bool clearRows)
{
    slotTimeOut();
    const auto it = m_cards.find(target);
    if (it == m_cards.end() || it->tabBar == nullptr || index < 0) {
        return;
    }
    if (clearRows && it->model != nullptr) {
        it->model->clear();
    }
    const auto shown = columns.find(it->tabBar->tabData(index).toInt());
    if (shown != columns.end()) {
        showColumns(target, *shown);
    } else if (!clearRows) {
        // Nothing changed; a table just emptied is repainted whatever the tab.
        return;
    }
    CPanelQuoterBase::repaintTable(it->table);
}

CHotSpotBoardBase::TabColumns CHotSpotBoardBase::rangeColumns(int amplitudeColumn)
{
    return {{pbc::AMPLITUDE, leadingColumns(3, {amplitudeColumn})},
            {pbc::COMMITTEE, leadingColumns(3, {amplitudeColumn + 1})}};
}

bool CHotSpotBoardBase::fitsAt(const Card& card, int pixels, bool fairName)
{
    if (card.table == nullptr || card.shown.isEmpty() || card.table->width() <= 0) {
        return true;
    }
    // Before the header has laid these columns out its width is the table's alone: a line left of
    // each cell and one closing the row at the least.
    const uicore::CBaseTableHeader* header = card.table->hpfPanel() != nullptr ? card.table->hpfPanel()->header() : nullptr;
    const int lines = header != nullptr ? header->gridWidth() * (static_cast<int>(card.shown.size()) + 1) : 0;
    int needed = std::max(gridOf(card), lines);
    for (const int column : card.shown) {
        needed += column == kNameColumn ? nameFloor(card, pixels, fairName) : columnNeed(card, column, pixels);
    }
    return needed <= columnRoom(card);
}

void CHotSpotBoardBase::fitCards()
{
    if (m_bFitting) {
        return;
    }
    m_bFitting = true;
    const int normal = normalPixels();
    // The largest text, down to three pixels smaller, at which every card's figures read whole
    // beside names of their fair room; failing that, beside a name's first character; all cards
    // keep one size.
    int pixels = normal - kSmallerSteps;
    bool found = false;
    for (const bool fair : {true, false}) {
        for (int candidate = normal; candidate >= normal - kSmallerSteps && !found; --candidate) {
            if (std::all_of(m_cards.cbegin(), m_cards.cend(),
                            [candidate, fair](const Card& card) { return fitsAt(card, candidate, fair); })) {
                pixels = candidate;
                found = true;
            }
        }
    }
    for (const Card& card : m_cards) {
        if (card.table != nullptr && (card.table->fontPixelSize() != pixels || !shownAt(card, pixels))) {
            card.table->setFontSize(pixels);
        }
    }
    for (const Card& card : m_cards) {
        fitColumns(card);
    }
    m_bFitting = false;
}

void CHotSpotBoardBase::fitColumns(const Card& card)
{
    constexpr int kMinColumnWidth = 24;
    if (card.table == nullptr || card.shown.isEmpty() || card.table->width() <= 0) {
        return;
    }
    // Measured in the fonts the columns paint with.
    const int pixels = 0;
    const int available = columnRoom(card) - gridOf(card);
    QVector<int> figures;
    QVector<int> widths;  // each figure's texts and title whole
    for (const int column : card.shown) {
        if (column == kNameColumn) {
            continue;
        }
        figures << column;
        widths << std::max(columnNeed(card, column, pixels), kMinColumnWidth);
    }
    const int needed = std::accumulate(widths.begin(), widths.end(), 0);
    const bool hasName = card.shown.contains(kNameColumn);
    const int floor = nameFloor(card, pixels);
    const int nameCap = std::max(card.nameWidth, floor);
    const int name = hasName ? std::clamp(available - needed, std::min(floor, available / 4), nameCap) : 0;
    const int room = available - name;
    if (needed > room && needed > 0) {
        int given = 0;
        for (int i = 0; i < widths.size(); ++i) {
            widths[i] = i + 1 < widths.size() ? widths[i] * room / needed : room - given;
            given += widths[i];
        }
    } else if (!widths.isEmpty()) {
        const int over = room - needed;
        for (int i = 0; i < widths.size(); ++i) {
            widths[i] += over / widths.size() + (i < over % widths.size() ? 1 : 0);
        }
    }
    for (int i = 0; i < figures.size(); ++i) {
        card.table->setColumnWidth(figures[i], std::max(widths[i], 1));
    }
    if (hasName) {
        card.table->setColumnWidth(kNameColumn, std::max(name, 1));
        // Whatever of the grid lines the estimate missed, the name gives back.
        const uicore::CBaseTableHeader* header =
            card.table->hpfPanel() != nullptr ? card.table->hpfPanel()->header() : nullptr;
        const int over = header != nullptr ? header->contentWidth() - columnRoom(card) : 0;
        if (over > 0) {
            card.table->setColumnWidth(kNameColumn, std::max(name - over, 1));
        }
    }
}

void CHotSpotBoardBase::resizeEvent(QResizeEvent* event)
{
    CImageWidget::resizeEvent(event);
    fitUpperColumns();
    fitChrome();
}

// The board's vertical chrome: margins, gaps and the titled cards' title rows.
struct CHotSpotBoardBase::Chrome
{
    int mainSpacing;
    int upperPad;      // above and below the upper area's content
    int rightSpacing;  // between the chart's title row and the chart
    int lowerTop;
    int lowerBottom;
    int rowSpacing;  // between the two rows of cards
    int titleHeight;
    int titleTop;
    int titleBottom;
};

void CHotSpotBoardBase::fitUpperColumns()
{
    if (!m_bChartBeside || m_pHistogram == nullptr || m_pUpperLayout == nullptr) {
        return;
    }
    // A narrow board keeps the index tabs and their chart too: the gap between the columns
    // narrows, the tab bar takes just its tabs' width and the histogram, short of what its
    // captions ask at full gaps, the least its bars and totals take.
    // So do the area's side margins, as the cards' do: at the window's least size beside the
    // instrument page the English tabs and a day's counts take all but a few pixels of the board.
    const bool compact = width() < kCompactBelow;
    const int gap = compact ? kTightGap : kUpperGap;
    if (m_pUpperLayout->spacing() != gap) {
        m_pUpperLayout->setSpacing(gap);
    }
    const int side = compact ? kUpperCompactSide : kUpperSide;
    if (m_pUpperLayout->contentsMargins().left() != side || m_pUpperLayout->contentsMargins().right() != side) {
        const QMargins was = m_pUpperLayout->contentsMargins();
        m_pUpperLayout->setContentsMargins(side, was.top(), side, was.bottom());
    }
    const QMargins sides = m_pUpperLayout->contentsMargins();
    const int captions = m_pHistogram->compactWidth();
    const int room = width() - sides.left() - sides.right() - gap;
    const int tabs = m_pTradeViewTabBar->sizeHint().width();
    const int narrowest = m_pHistogram->leastWidth();
    const bool chart = room >= tabs + narrowest;
    const int bar = std::max(tabs, std::min(m_nIndexBarWidth, room - std::max(kHistogramLeast, captions)));
    if (chart && m_pTradeViewTabBar->width() != bar) {
        m_pTradeViewTabBar->setFixedWidth(bar);
    }
    if (m_pMinChart->isHidden() == chart) {
        m_pTradeViewTabBar->setVisible(chart);
        m_pMinChart->setVisible(chart);
        // An empty column keeps no share of the width.
        m_pUpperLayout->setStretch(0, chart ? 1 : 0);
    }
    const int least = chart ? std::max(narrowest, std::min(std::max(kHistogramLeast, captions), room - bar)) : kHistogramLeast;
    if (m_pHistogram->minimumWidth() != least) {
        m_pHistogram->setMinimumWidth(least);
    }
}

void CHotSpotBoardBase::fitChrome()
{
    if (m_pLowerLayout == nullptr) {
        return;
    }
    // A laptop's window leaves the cards too little room for their figures beside the frame's
    // margins and gaps: those narrow first.
    const bool compact = width() < kCompactBelow;
    const int side = compact ? 2 : 20;
    for (QHBoxLayout* row : m_cardRows) {
        if (row->spacing() != (compact ? 4 : 19)) {
            row->setSpacing(compact ? 4 : 19);
        }
    }
    const QMargins sides = m_pLowerLayout->contentsMargins();
    if (sides.left() != side || sides.right() != side) {
        m_pLowerLayout->setContentsMargins(side, sides.top(), side, sides.bottom());
    }
    // A laptop's window is also too short for the full margins, titles and chart above five rows
    // in each card: the margins and titles narrow, the cards keep what their rows take and the
    // chart takes what is left, down to what its bars need.
    // Shorter still (a 1280 x 720 window beside the instrument page), the card titles and tab
    // bars keep just their text's height and the gaps narrow again.
    static constexpr Chrome kTall{15, 15, 10, 20, 15, 23, 48, 10, 8};
    static constexpr Chrome kShort{kShortGap, kShortGap, 4, kShortGap, kShortGap, kShortGap, 38, 0, 0};
    static constexpr Chrome kTight{kTightGap, kTightGap, kTightGap, kTightGap, kTightGap, kTightGap, 28, 0, 0};
    if (height() >= boardHeight(kTall, kTallHistogramHeight)) {
        applyChrome(kTall, kTallHistogramHeight, false);
    } else if (height() >= boardHeight(kShort, CHistogramWidget::compactHeight())) {
        applyChrome(kShort, CHistogramWidget::compactHeight(), true);
    } else {
        applyChrome(kTight, CHistogramWidget::compactHeight(), true);
    }
}

int CHotSpotBoardBase::tabBarHeight(const Card& card, const Chrome& chrome)
{
    const int own = card.tabHeight > 0 ? card.tabHeight : card.tabBar->sizeHint().height();
    return std::min(own, chrome.titleHeight);
}

int CHotSpotBoardBase::cardHeight(const Card& card, const Chrome& chrome) const
{
    if (card.table == nullptr) {
        return 0;
    }
    const QLayout* frame =
        card.table->parentWidget() != nullptr ? card.table->parentWidget()->layout() : nullptr;
    const int margins =
        frame != nullptr ? frame->contentsMargins().top() + frame->contentsMargins().bottom() : 0;
    const int header = card.tabBar != nullptr ? tabBarHeight(card, chrome)
                                              : chrome.titleTop + chrome.titleHeight + chrome.titleBottom;
    return margins + header + card.table->heightForRows(kRankCount);
}

int CHotSpotBoardBase::lowerHeight(const Chrome& chrome) const
{
    QVector<int> rows(m_cardRows.size(), 0);
    for (const Card& card : m_cards) {
        if (card.row >= 0 && card.row < rows.size()) {
            rows[card.row] = std::max(rows[card.row], cardHeight(card, chrome));
        }
    }
    return chrome.lowerTop + chrome.lowerBottom +
           chrome.rowSpacing * std::max(static_cast<int>(rows.size()) - 1, 0) +
           std::accumulate(rows.cbegin(), rows.cend(), 0);
}

int CHotSpotBoardBase::boardHeight(const Chrome& chrome, int histogramHeight) const
{
    const int right = m_pTitleRow->minimumSize().height() + chrome.rightSpacing + histogramHeight;
    const int left = m_pLeftColumn->minimumSize().height();
    return 2 * chrome.upperPad + std::max(left, right) + chrome.mainSpacing + lowerHeight(chrome);
}

void CHotSpotBoardBase::applyChrome(const Chrome& chrome, int histogramHeight, bool capLower)
{
    // Only what changes is set: each set lays the board out again.
    if (m_pMainLayout->spacing() != chrome.mainSpacing) {
        m_pMainLayout->setSpacing(chrome.mainSpacing);
    }
    const QMargins upper = m_pUpperLayout->contentsMargins();
    if (upper.top() != chrome.upperPad || upper.bottom() != chrome.upperPad) {
        m_pUpperLayout->setContentsMargins(upper.left(), chrome.upperPad, upper.right(), chrome.upperPad);
    }
    if (m_pRightColumn->spacing() != chrome.rightSpacing) {
        m_pRightColumn->setSpacing(chrome.rightSpacing);
    }
    const QMargins lower = m_pLowerLayout->contentsMargins();
    if (lower.top() != chrome.lowerTop || lower.bottom() != chrome.lowerBottom) {
        m_pLowerLayout->setContentsMargins(lower.left(), chrome.lowerTop, lower.right(), chrome.lowerBottom);
    }
    if (m_pLowerLayout->spacing() != chrome.rowSpacing) {
        m_pLowerLayout->setSpacing(chrome.rowSpacing);
    }
    for (const Card& card : m_cards) {
        if (card.tabBar != nullptr) {
            // A bar of no height of its own keeps to its tabs' height but for the cap.
            const int bar = tabBarHeight(card, chrome);
            if (card.tabHeight > 0 && card.tabBar->minimumHeight() != bar) {
                card.tabBar->setFixedHeight(bar);
            } else if (card.tabHeight == 0 && card.tabBar->maximumHeight() != bar) {
                card.tabBar->setMaximumHeight(bar);
            }
        }
        if (card.title != nullptr && card.title->minimumHeight() != chrome.titleHeight) {
            card.title->setFixedHeight(chrome.titleHeight);
        }
        const QMargins title = card.header != nullptr ? card.header->contentsMargins() : QMargins();
        if (card.title != nullptr && card.header != nullptr &&
            (title.top() != chrome.titleTop || title.bottom() != chrome.titleBottom)) {
            card.header->setContentsMargins(title.left(), chrome.titleTop, title.right(), chrome.titleBottom);
        }
    }
    if (m_pHistogram->minimumHeight() != histogramHeight) {
        m_pHistogram->setMinimumHeight(histogramHeight);
    }
    // Asked for, not a minimum: a board squeezed shorter still lets its window shrink. Without
    // a stretch of its own the lower area keeps to what it asks for and the chart has the rest.
    const int rows = lowerHeight(chrome);
    m_pLower->setPreferredHeight(rows);
    const int cap = capLower ? rows : QWIDGETSIZE_MAX;
    if (m_pLower->maximumHeight() != cap) {
        m_pLower->setMaximumHeight(cap);
    }
    const int stretch = capLower ? 0 : kLowerStretch;
    if (m_pMainLayout->stretch(1) != stretch) {
        m_pMainLayout->setStretch(1, stretch);
    }
}

bool CHotSpotBoardBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize &&
        std::any_of(m_cards.cbegin(), m_cards.cend(),
                    [watched](const Card& card) { return card.table == watched; })) {
        fitCards();
    }
    return CImageWidget::eventFilter(watched, event);
}

void CHotSpotBoardBase::subscribeSort(const std::shared_ptr<google::protobuf::Message>& templ, int target)
{
    const auto user = boardUserData();
    const std::string key = sortKeyOf(templ);
    if (!user || key.empty()) {
        return;
    }
    const int type = sortTypeOf(templ);
    m_keyTargets[{type, key}] = target;
    m_mapSortSubs[type][key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pSortRelay, user, type, key);
}

void CHotSpotBoardBase::subscribeStockSort(int zone, int field, int session, int target)
{
    auto templ = std::make_shared<pbq::QueryStockSortMsgRsp>();
    templ->set_zone(static_cast<pbc::ZoneType>(zone));
    templ->set_sortfiled(static_cast<pbc::SnapshotSortField>(field));
    templ->set_sort_direct(pbq::DESCENDING_ORDER);
    templ->set_session_type(static_cast<pbq::SessionType>(session));
    subscribeSort(templ, target);
}

void CHotSpotBoardBase::queryStockSort(proxy::CProxyQuoteClient& proxy, int zone, int field, int quoteType,
                                       int session)
{
    proxy.QueryStockSort(static_cast<pbc::ZoneType>(zone), static_cast<pbc::SnapshotSortField>(field),
                         pbq::DESCENDING_ORDER, kRankCount, static_cast<pbq::SubQuoteMsgType>(quoteType),
                         static_cast<pbq::SessionType>(session));
}

void CHotSpotBoardBase::queryTabSort(proxy::CProxyQuoteClient& proxy, uicore::CTabBar* bar,
                                     std::initializer_list<int> fields, int zone, int quoteType)
{
    const int field = currentTabData(bar).toInt();
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
        queryStockSort(proxy, zone, field, quoteType, pbq::INTRADAY);
    }
}

std::shared_ptr<pbq::QuoteSnapshot> CHotSpotBoardBase::startRankRow(CHpfQuoterBaseData& row,
                                                                    const norva::common::InstrBaseInfo& base,
                                                                    const std::shared_ptr<pbq::QuoteSnapshot>& snap,
                                                                    int productType)
{
    auto snapshot = snap ? std::make_shared<pbq::QuoteSnapshot>(*snap) : std::make_shared<pbq::QuoteSnapshot>();
    row.commonInfo = std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info());
    // Without a snapshot the row still names its instrument.
    if (!snap) {
        row.commonInfo->set_exchange(base.exchange());
        row.commonInfo->set_instr_code(base.instr_code());
    }
    row.category = 1;
    row.productType = productType;
    return snapshot;
}

void CHotSpotBoardBase::onStoredSort(const data::IMessagePtr& reply)
{
    if (!reply) {
        return;
    }
    const auto it = m_keyTargets.find(std::make_pair(sortTypeOf(reply), sortKeyOf(reply)));
    if (it != m_keyTargets.end()) {
        emit sigSortData(reply, it->second);
    }
}

const CHotSpotBoardBase::Card* CHotSpotBoardBase::card(int target) const
{
    const auto it = m_cards.constFind(target);
    return it == m_cards.constEnd() ? nullptr : &*it;
}

bool CHotSpotBoardBase::acceptsReply(int target, int session) const
{
    Q_UNUSED(target);
    Q_UNUSED(session);
    return true;
}

void CHotSpotBoardBase::slotAddSortData(data::IMessagePtr dataPtr, int type)
{
    const auto it = m_cards.find(type);
    if (it == m_cards.end() || it->table == nullptr || it->model == nullptr || !dataPtr) {
        return;
    }
    NLOG_DEBUG << metaObject()->className() << " list " << type << ": " << dataPtr->ShortDebugString();
    const google::protobuf::RepeatedPtrField<norva::common::InstrBaseInfo>* info = nullptr;
    const google::protobuf::RepeatedPtrField<pbq::QuoteSnapshot>* snapshots = nullptr;
    int productType = 11;
    int session = 0;
    if (const auto stock = std::dynamic_pointer_cast<pbq::QueryStockSortMsgRsp>(dataPtr)) {
        info = &stock->info();
        snapshots = &stock->snapshot_data();
        session = stock->session_type();
    } else if (const auto plate = std::dynamic_pointer_cast<pbq::QueryPlateSortMsgRsp>(dataPtr)) {
        info = &plate->info();
        snapshots = &plate->snapshot_data();
    } else if (const auto warrant = std::dynamic_pointer_cast<pbq::QueryShareWarrantSortMsgRsp>(dataPtr)) {
        info = &warrant->info();
        snapshots = &warrant->snapshot_data();
        productType = 17;
    } else {
        return;
    }
    if (!acceptsReply(type, session)) {
        return;
    }
    it->model->clear();
    // The model puts each new row first: added from the last, the table shows the reply's order.
    // A missing snapshot reads as an empty one, so every listed instrument gets its row.
    for (int i = info->size() - 1; i >= 0; --i) {
        const auto snapshot =
            i < snapshots->size() ? std::make_shared<pbq::QuoteSnapshot>(snapshots->Get(i)) : nullptr;
        if (auto row = makeRow(info->Get(i), snapshot, productType, session)) {
            it->model->addRow(row);
        }
    }
    onSettingChanged(kRiseColourSetting, m_nRiseFallMode);
    it->table->refreshTable();
    fitCards();
    CPanelQuoterBase::repaintTable(it->table);
}

void CHotSpotBoardBase::rfCountRsp(const data::IMessagePtr& dataPtr)
{
    const auto carrier = std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(dataPtr);
    if (!carrier || m_pHistogram == nullptr) {
        return;
    }
    auto reply = std::make_shared<pbq::QueryRFCountRsp>();
    if (!reply->ParseFromString(carrier->data())) {
        NLOG_WARN << "rise/fall count reply does not parse";
        return;
    }
    m_pHistogram->setData(reply);
    // New captions may need another width.
    fitUpperColumns();
}

void CHotSpotBoardBase::slotTradeViewChanged(int index)
{
    if (m_pMinChart == nullptr || index < 0) {
        return;
    }
    const auto contracts = contractData();
    const std::string key = m_pTradeViewTabBar->tabData(index).toString().toStdString();
    const auto instrument = contracts ? contracts->findInstrumentByKey(key) : nullptr;
    if (instrument) {
        m_pMinChart->setCode(instrument);
    }
}

QVariant CHotSpotBoardBase::currentTabData(uicore::CTabBar* bar)
{
    return bar != nullptr && bar->currentIndex() >= 0 ? bar->tabData(bar->currentIndex()) : QVariant();
}

int CHotSpotBoardBase::subQuoteType(const char* marketType) const
{
    const auto user = boardUserData();
    return user && user->hasMarketTypeRight(marketType, false) ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG;
}

void CHotSpotBoardBase::sendRfCountQuery(int queryType)
{
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    auto request = std::make_shared<pbq::QueryRFCountReq>();
    request->set_querytype(static_cast<pbq::QueryMarketRFType>(queryType));
    const auto toRelay = datacenter::CGuiRecordRelay::callbackFor(m_pRfRelay);
    proxy->QueryQuoteData(request, kRfCountCarrier,
                          [toRelay](proxy::CProxyQuoteClient::MessagePtr answer,
                                    proxy::CProxyQuoteClient::MessagePtr error, const bool&) {
                              if (error || !std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(answer)) {
                                  return;
                              }
                              toRelay(answer);
                          });
}

void CHotSpotBoardBase::slotTimeOut()
{
    refreshTimeLabel();
    sendQueries();
}

bool CHotSpotBoardBase::setActive(bool on, bool force)
{
    if (!on && m_pTimer != nullptr && m_pTimer->isActive()) {
        m_pTimer->stop();
    }
    return CImageWidget::setActive(on, force);
}

bool CHotSpotBoardBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(text);
    Q_UNUSED(data);
    if (code == 0) {
        if (m_pTimer != nullptr && !m_pTimer->isActive()) {
            m_pTimer->start(kRefreshMs);
        }
        if (!m_bInit && quotePanelUiReady()) {
            buildLowerArea();
        }
    } else if (code == 41) {
        for (const Card& card : m_cards) {
            if (card.tableId != static_cast<int>(w) || card.model == nullptr) {
                continue;
            }
            const int row = static_cast<int>(l);
            const auto quoter =
                row < card.model->rowCount() ? std::dynamic_pointer_cast<CHpfQuoterBaseData>(card.model->rowAt(row))
                                             : nullptr;
            const auto contracts = contractData();
            const auto instrument = quoter && quoter->commonInfo && contracts
                                        ? contracts->findInstrument(quoter->commonInfo->exchange(),
                                                                    quoter->commonInfo->instr_code())
                                        : nullptr;
            // An instrument the contract data does not hold is nothing to open.
            if (instrument) {
                deliverMsg(kSwitchPanelType, 0, 2, QString(), nullptr);
                emit sigDataChange(instrument);
            }
            break;
        }
    }
    return true;
}

void CHotSpotBoardBase::onSettingChanged(int kind, int value)
{
    if (kind == kRiseColourSetting) {
        if (m_pMinChart != nullptr) {
            m_pMinChart->setRiseFallMode(value);
        }
        m_nRiseFallMode = value;
        if (m_pHistogram != nullptr) {
            m_pHistogram->setRiseFallMode(value);
        }
        for (Card& card : m_cards) {
            if (card.table == nullptr || card.model == nullptr) {
                continue;
            }
            for (const auto& row : card.model->allRows()) {
                row->setUpColorMode(value);
            }
            CPanelQuoterBase::repaintTable(card.table);
        }
    } else if (kind == kSkinSetting) {
        if (m_pMinChart != nullptr) {
            m_pMinChart->updateSkin(value);
        }
    } else if (kind == kLanguageSetting) {
        retranslateUi();
    }
}

void CHotSpotBoardBase::setTabTexts(uicore::CTabBar* bar, const TabList& tabs, int width)
{
    if (bar == nullptr || bar->count() != tabs.size()) {
        return;
    }
    for (int i = 0; i < tabs.size(); ++i) {
        const QString text = tr(tabs[i].first.toUtf8().constData());
        bar->setTabText(i, text);
        bar->setTabToolTip(i, text);
    }
    // As wide as its width, or its tabs where their texts need more, when the card has the room.
    if (width > 0) {
        bar->setMaximumWidth(std::max(width, bar->sizeHint().width()));
    }
}

void CHotSpotBoardBase::setCardTabTexts(int target, const TabList& tabs)
{
    const Card* c = card(target);
    if (c != nullptr) {
        setTabTexts(c->tabBar, tabs, c->tabWidth);
    }
}

void CHotSpotBoardBase::retranslateCommon(const QStringList& titles)
{
    if (m_pMinChart != nullptr) {
        m_pMinChart->refreshName();
    }
    for (Card& card : m_cards) {
        if (card.table != nullptr) {
            card.table->retranslateUi();
        }
    }
    if (m_pHistogramTitle != nullptr) {
        m_pHistogramTitle->setText(tr("涨跌分布"));
    }
    refreshTimeLabel();
    int i = 0;
    for (Card& card : m_cards) {
        if (card.title != nullptr && i < titles.size()) {
            card.title->setText(titles[i++]);
        }
    }
    // The index tabs' and the histogram's texts of this language may need other widths; a board
    // not shown has no width of its own yet and is fitted when it shows.
    if (isVisible()) {
        fitUpperColumns();
    } else {
        m_bFitWhenShown = true;
    }
}

void CHotSpotBoardBase::showEvent(QShowEvent* event)
{
    CImageWidget::showEvent(event);
    if (m_bFitWhenShown) {
        m_bFitWhenShown = false;
        fitUpperColumns();
    }
}

void CHotSpotBoardBase::updateSkin()
{
    CImageWidget::updateSkin();
    // Row and header heights are the skin's.
    fitChrome();
    if (m_pTradeViewTabBar != nullptr) {
        m_pTradeViewTabBar->setTextColorKeys(QStringLiteral("clr_default"), QStringLiteral("clr_tabbar_press"),
                                             QStringLiteral("clr_tabbar_hover"));
    }
}

}  // namespace norva::pylon::ui
