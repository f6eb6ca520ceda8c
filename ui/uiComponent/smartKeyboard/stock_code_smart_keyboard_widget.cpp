/*
 * Supplies the instrument list that pops up under a code field and narrows it to the typed text.
 * showAtPos() goes through search() and filter(): the cache of contract data is rebuilt if an
 * update has outdated it, then a row for each cached instrument goes into the model, which
 * searches them. The mutex guards the cached entries, while the data subscription merely records a
 * generation number for the next filter run to compare. Rows and lookups share one key, exchange
 * name plus code, so a chosen row can be traced back to its instrument.
 */
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>

#include <algorithm>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

using namespace norva::pylon::tradehelper;

namespace {

constexpr int kCategoryFuture = 2;
constexpr int kCategoryOpt = 4;
constexpr int kCategoryStocks = 1;
constexpr int kCategoryIndex = 8;
constexpr int kExchangeHkfe = 16;
// A filter file is a short list of code fragments.
constexpr qint64 kMaxFilterFileBytes = 1 << 20;

// Categories other than 2 and 4 pass before the filters are consulted. A fragment matches anywhere
// in the code and by case: "HSI" drops both "HSI2401" and "MHSI2401".
bool excludedFuture(const norva::common::InstrumentInfo& instrument, const QStringList& filters)
{
    const int category = instrument.proc().category_type();
    if (category != kCategoryFuture && category != kCategoryOpt) {
        return false;
    }
    const QString code = QString::fromStdString(instrument.base().instr_code());
    for (const QString& fragment : filters) {
        if (code.contains(fragment)) {
            return true;
        }
    }
    return false;
}

int languageSetting()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
}

}  // namespace

// One code fragment per line, read as UTF-8. A file that can't be opened or exceeds the limit
// gives an empty list, which excludes nothing.
QStringList readFutureFilterList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    if (file.size() > kMaxFilterFileBytes) {
        NLOG_ERR << "futures filter file too large, ignored: " << path.toStdString()
                 << " bytes:" << file.size();
        return {};
    }
    // Asks for one byte beyond the limit, so that content longer than size() reported is still
    // noticed: 1048577 bytes read means too large, not silently cut short.
    const QByteArray bytes = file.read(kMaxFilterFileBytes + 1);
    if (bytes.size() > kMaxFilterFileBytes) {
        NLOG_ERR << "futures filter file too large, ignored: " << path.toStdString();
        return {};
    }
    QStringList lines;
    // Accepts both line endings: "A\r\n\r\nB" splits into "A\r", "\r" and "B" and yields "A" and
    // "B".
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // An empty fragment is contained in every code, so keeping a blank line would exclude all
        // instruments of the two filtered categories.
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

QString futureFilterFilePath()
{
    QString folder = uicore::configPath();
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder + QStringLiteral("FutureFilterConfig.txt");
}

ISmartKeyboardWidget::ISmartKeyboardWidget(int id, std::string name, QWidget* parent)
    : CHpfDataTable(id, std::string(), parent, 16), m_nId(id)
{
    Q_UNUSED(name);
    setMouseTracking(true);
}

void ISmartKeyboardWidget::setKeyboardModel(CHpfSmartKeyboardTableModel* model)
{
    setModel(model);
    if (model == nullptr) {
        return;
    }
    m_pKeyboardModel = model;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int alignment = column == 0 ? 0x81 : (column == 1 ? 0x80 : 0x82);
        setColumnAlignment(column, alignment, false);
    }
}

int ISmartKeyboardWidget::rowCount() const
{
    return m_pKeyboardModel != nullptr ? m_pKeyboardModel->rowCount() : CHpfDataTable::rowCount();
}

// The row is checked against the model's present count, because a search can leave fewer rows than
// when it became current; without a valid row the result is empty.
QString ISmartKeyboardWidget::getCurrentCode()
{
    const int row = currentRow();
    if (row < 0 || m_pKeyboardModel == nullptr || row >= m_pKeyboardModel->rowCount()) {
        return {};
    }
    const uicore::HpfRowPtr data = m_pKeyboardModel->rowAt(row);
    return data ? data->dataText(2) : QString();
}

// Builds the key from the row's instrument instead of its cell text, so that it carries the
// exchange and can be handed to getInstrumentInfo().
QString ISmartKeyboardWidget::getCurrentKey()
{
    const int row = currentRow();
    if (row < 0 || m_pKeyboardModel == nullptr || row >= m_pKeyboardModel->rowCount()) {
        return {};
    }
    const auto* data = dynamic_cast<const CHpfSmartKeyboardData*>(m_pKeyboardModel->rowAt(row).get());
    if (data == nullptr || !data->instrument()) {
        return {};
    }
    return CStockCodeSmartKeyboardWidget::cacheKeyOf(*data->instrument());
}

// For a double click l is the row number. The code is emitted before hiding, and the list closes
// even if the row holds no keyboard data. Everything else goes to the base table.
bool ISmartKeyboardWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                     void* data)
{
    if (code == uicore::msg::MsgRowDoubleClicked) {
        if (m_pKeyboardModel != nullptr) {
            const uicore::HpfRowPtr row = m_pKeyboardModel->rowAt(static_cast<int>(l));
            if (dynamic_cast<const CHpfSmartKeyboardData*>(row.get()) != nullptr) {
                emit sigItemDoubleClicked(m_nId, row->dataText(2));
            }
        }
        hide();
        return true;
    }
    return CHpfDataTable::handleMsg(code, w, l, text, data);
}

CStockCodeSmartKeyboardWidget::CStockCodeSmartKeyboardWidget(int marketKind, QWidget* parent)
    : ISmartKeyboardWidget(1, std::string(), parent), m_pCache(std::make_shared<Cache>())
{
    Q_UNUSED(marketKind);
    // Read once per popup: an edited filter file takes effect for popups created afterwards.
    m_futureFilters = readFutureFilterList(futureFilterFilePath());
    setFocusPolicy(Qt::NoFocus);
    // The field keeps the focus: under X11 a tool window would otherwise take it when shown.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    clearTable();
    m_pEmptyText = new uicore::CLabel(tr("无匹配的代码"), this);
    m_pEmptyText->setObjectName(QStringLiteral("smartKeyboardEmptyText"));
    m_pEmptyText->setAlignment(Qt::AlignCenter);
    m_pEmptyText->setWordWrap(true);
    m_pEmptyText->setColorKey("clr_default");
    m_pEmptyText->setFontKey("fnt_12");
    // Lets the mouse reach the table beneath, as the label covers the whole widget.
    m_pEmptyText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pEmptyText->hide();
    // Without a data center there is no contract data: queryInstrumentInfo() then returns at once
    // and the list stays empty.
    const auto center = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    m_pContracts = center ? center->getContractData() : nullptr;
    if (m_pContracts) {
        // The callback holds weak pointers and not this, so it keeps neither the cache nor the
        // contract data alive and does nothing once either is gone.
        std::weak_ptr<Cache> weak = m_pCache;
        std::weak_ptr<datacenter::CContractData> contracts = m_pContracts;
        // An update only stores the generation, without taking the mutex. The costly rebuild waits
        // for the next filter run, so ten updates in a row lead to one rebuild.
        m_updateHandle = m_pContracts->subscribe(
            datacenter::recordTypeId<datacenter::QuoterUpdate>(), "QUpdate",
            [weak, contracts](const datacenter::Record& record) {
                net::CSlowLog slow(300, -50, QStringLiteral("CStockCodeSmartKeyboardWidget"));
                const auto* update = dynamic_cast<const datacenter::QuoterUpdate*>(record.get());
                const auto cache = weak.lock();
                const auto data = contracts.lock();
                if (update == nullptr || !update->isupdate() || !cache || !data) {
                    return;
                }
                // Every cache of the process sees it: each rebuilds at its next filter run.
                cache->staleGeneration.store(data->generation());
            });
    }
}

void CStockCodeSmartKeyboardWidget::retranslateUi()
{
    m_pEmptyText->setText(tr("无匹配的代码"));
    ISmartKeyboardWidget::retranslateUi();
}

void CStockCodeSmartKeyboardWidget::changeEvent(QEvent* event)
{
    ISmartKeyboardWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
}

CStockCodeSmartKeyboardWidget::~CStockCodeSmartKeyboardWidget()
{
    // Released in the body, hence before the cache and the contract data pointer are destroyed as
    // members.
    m_updateHandle.reset();
}

QString CStockCodeSmartKeyboardWidget::cacheKeyOf(const norva::common::InstrumentInfo& instrument)
{
    return QString::fromStdString(utils::GetExchangeName(instrument.base()) + instrument.base().instr_code());
}

// The first matching test wins, so their order matters. Exchange 16 with category 4 gives 4 only
// if no earlier test holds; a null instrument or one that fits nothing gives 0.
int CStockCodeSmartKeyboardWidget::marketIconIndex(const SmartKeyboardInstrument& instrument)
{
    if (!instrument) {
        return 0;
    }
    const int exchange = instrument->base().exchange();
    const int category = instrument->proc().category_type();
    if (isHkStock(exchange, category, true)) {
        return 1;
    }
    if ((category == kCategoryStocks || category == kCategoryIndex) && isUsExchange(exchange)) {
        return 2;
    }
    if (isForex(exchange, category)) {
        return 3;
    }
    if (exchange == kExchangeHkfe && category == kCategoryOpt) {
        return 4;
    }
    return 0;
}

// The caller must hold the cache mutex. It is a std::mutex, so locking it again in here would
// deadlock.
void CStockCodeSmartKeyboardWidget::rebuildLocked(const datacenter::CContractData& contracts)
{
    // Taken before the instruments are copied. If the data moves from 7 to 8 during the copy, the
    // cache is stamped 7 and the update noted as 8 forces another rebuild; read afterwards, the
    // stamp could hide that change.
    const unsigned generation = contracts.generation();
    std::vector<datacenter::InstrumentPtr> all;
    contracts.getAllInstruments(all);
    const int language = languageSetting();
    m_pCache->entries.clear();
    for (const auto& instrument : all) {
        if (!instrument || excludedFuture(*instrument, m_futureFilters)) {
            continue;
        }
        // Texts are made here once per instrument, in the language set at this moment, and reused
        // by each filter run until the next rebuild.
        m_pCache->entries.insert(cacheKeyOf(*instrument),
                                 {instrument, makeSmartKeyboardTexts(instrument, language),
                                  QString::fromStdString(instrument->base().instr_code()),
                                  marketIconIndex(instrument)});
    }
    m_pCache->ordered.assign(m_pCache->entries.cbegin(), m_pCache->entries.cend());
    m_pCache->iconsStale = true;
    m_pCache->builtGeneration = generation;
    // An empty result does not count as built, so a popup used before the contracts have arrived
    // tries again at its next filter run.
    m_pCache->built = !m_pCache->entries.isEmpty();
}

void CStockCodeSmartKeyboardWidget::queryInstrumentInfo()
{
    if (!m_pContracts) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_pCache->mutex);
    // Zero means no update noted yet. Built at 5 with 8 noted is stale; once built at 8 or later,
    // the cache is reused.
    const bool stale =
        m_pCache->staleGeneration.load() != 0 && m_pCache->builtGeneration < m_pCache->staleGeneration.load();
    if (m_pCache->built && !stale) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    NLOG_DEBUG << " befor queryData, instruments = " << m_pCache->entries.size();
    rebuildLocked(*m_pContracts);
    NLOG_DEBUG << " after queryData, instruments = " << m_pCache->entries.size()
               << " time:" << clock.elapsed();
}

int CStockCodeSmartKeyboardWidget::cacheSize()
{
    std::lock_guard<std::mutex> lock(m_pCache->mutex);
    return m_pCache->entries.size();
}

// The cache must be brought up to date first, since setListWidgetItem() only reads it. Each step
// takes the mutex for itself, so it must not be held here.
void CStockCodeSmartKeyboardWidget::filter(const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    queryInstrumentInfo();
    setListWidgetItem(text);
    NLOG_DEBUG << " all time:" << clock.elapsed() << " (" << text.toStdString() << ")";
}

// Refills the model with all cached instruments and then searches them, so deleting a typed
// character brings rows back. The count, selection and height below depend on the search being
// done.
void CStockCodeSmartKeyboardWidget::setListWidgetItem(const QString& text)
{
    CHpfSmartKeyboardTableModel* model = keyboardModel();
    if (model == nullptr) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    model->clear();
    auto* icons = dynamic_cast<uicore::CBaseTableColumnImgDelegate*>(columnDelegate(0));
    std::vector<uicore::HpfRowPtr> rows;
    {
        std::lock_guard<std::mutex> lock(m_pCache->mutex);
        rows.reserve(static_cast<size_t>(m_pCache->entries.size()));
        // The icon of a row key stays until the cache is built again.
        const bool setIcons = icons != nullptr && m_pCache->iconsStale;
        for (const CacheEntry& entry : m_pCache->ordered) {
            rows.push_back(std::make_shared<CHpfSmartKeyboardData>(entry.instrument, entry.texts));
            if (setIcons) {
                icons->setImageIndex(entry.rowKey, entry.icon);
                icons->setImageVisible(entry.rowKey, true);
            }
        }
        // Cleared only when a delegate received the icons; without one the flag stays set and a
        // later run assigns them.
        m_pCache->iconsStale = m_pCache->iconsStale && icons == nullptr;
    }
    // The mutex is already released, so anything the model triggers may call getInstrumentInfo()
    // without deadlock.
    model->setRows(std::move(rows));
    model->applySearch({2, 1}, {text});
    setListedText(text);
    refreshTable();
    // Any result can be chosen with Return: a lone match is made current as several are.
    const int count = model->rowCount();
    // With five matches row 0 is selected even if row 3 was current. A single match is selected
    // only when the current row is not already 0, and an empty list selects nothing.
    if (count > 0 && (currentRow() < 0 || currentRow() >= count || count > 1)) {
        selectRow(0);
    }
    fitHeightToRows(count);
    // Placed after the height is fitted, so the label covers the final size.
    m_pEmptyText->setGeometry(rect());
    m_pEmptyText->setVisible(count == 0);
    m_pEmptyText->raise();
    NLOG_INFO << " (" << text.toStdString() << ")"
              << " currentRow:" << currentRow() << " not exist:" << clock.elapsed()
              << " all time:" << clock.elapsed();
}

// Grows with the rows up to kListHeight and keeps the width. With a pitch of 25, a line of 1 and
// no header or bar, three rows need 3 * 25 + 1 = 76. An empty list counts as one row, leaving room
// for the message.
void CStockCodeSmartKeyboardWidget::fitHeightToRows(int count)
{
    const int pitch = panel() != nullptr ? panel()->rowHeight() + rowLineWidth() : 0;
    if (pitch <= 0) {
        return;
    }
    const int rows = std::max(count, 1);
    const int height = std::min(kListHeight, std::max(headerAreaHeight(), 0) + rows * pitch + rowLineWidth() +
                                                 horizontalBarSpace());
    if (height != this->height()) {
        resize(width(), height);
    }
}

// Looks only in the cache and never builds it: a key is unknown, giving null, before the first
// successful build and for instruments the futures filter dropped.
SmartKeyboardInstrument CStockCodeSmartKeyboardWidget::getInstrumentInfo(const QString& key)
{
    std::lock_guard<std::mutex> lock(m_pCache->mutex);
    const auto it = m_pCache->entries.constFind(key);
    return it == m_pCache->entries.constEnd() ? nullptr : it->instrument;
}

void CStockCodeSmartKeyboardWidget::search(const QString& text)
{
    // The search key is set before filter() refills and refreshes the rows.
    if (m_pTraits != nullptr) {
        m_pTraits->setSearchKey(text);
    }
    filter(text);
}

void CStockCodeSmartKeyboardWidget::showAtPos(QPoint pos, QString text)
{
    // Searching first gives the popup its rows and height before it becomes visible.
    search(text);
    move(pos);
    // Nothing of the list takes the focus from the field: not the window, not its panels.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
    }
    show();
    raise();
}

void CStockCodeSmartKeyboardWidget::resizeEvent(QResizeEvent* event)
{
    ISmartKeyboardWidget::resizeEvent(event);
    m_pEmptyText->setGeometry(rect());
}

void CStockCodeSmartKeyboardWidget::moveByOffset(QPoint offset)
{
    move(pos() + offset);
    raise();
}

bool CStockCodeSmartKeyboardWidget::isValidCode(QString code)
{
    Q_UNUSED(code);
    return true;
}

void CStockCodeSmartKeyboardWidget::resetFilter()
{
    filter(QString());
}

// Empties the table without marking the cache stale; the next filter run fills it again,
// rebuilding only if an update was noted.
void CStockCodeSmartKeyboardWidget::slotNewTradingDay(std::string day)
{
    Q_UNUSED(day);
    clearTable();
}

}  // namespace norva::pylon::ui
