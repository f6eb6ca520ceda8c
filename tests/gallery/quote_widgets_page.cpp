// Page "quote-widgets": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG (a folder with config/), then subscribes SEHK 00700
// (basic, snapshot, order book and ticks) and shows the order book's ten bid and ten ask rows and
// the tick view fed from the data store, with a button that opens the gear popup of the levels.
// For the end-to-end script it prints "login <status>", "widgets ready" with the cells, every
// order book that reached the rows as "book <bid texts> | <ask texts>", the tick view's row count
// as "ticks <n>" when it grows, the related-stock row as "related <code> <last> <ratio> rows <n>", each hover notice of a level as "hover <code> <l> sum <hover sum>",
// "gear shown" with the option cells, "gear selected <id>" and "gear hidden".
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "quote_msg_def.pb.h"
#include "ui/common/gear_selector_widget.h"
#include "ui/common/hpf_broker_table.h"
#include "ui/common/hpf_data_table.h"
#include "ui/common/hpf_relate_model.h"
#include "ui/common/news_info_item.h"
#include "ui/uiComponent/quoteTable/buy_sell_widget.h"
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;
namespace pbq = norva::quote;

constexpr std::uint32_t kGearId = 9301;

void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

class CQuoteWidgetsPage : public CBaseWidget, public IGalleryPage
{
public:
    CQuoteWidgetsPage() : CBaseWidget(QStringLiteral("gallery_quote_widgets"), false), m_pRelay(pylon::datacenter::CGuiRecordRelay::create())
    {
        paintGalleryBackground(this, QSize(720, 560));
        m_pBid = new pylon::ui::CBuySellWidget(1, this);
        m_pBid->setGeometry(20, 40, 200, 200);
        m_pAsk = new pylon::ui::CBuySellWidget(2, this);
        m_pAsk->setGeometry(230, 40, 200, 200);
        m_pTicks = new pylon::ui::CTickByTickView(this);
        m_pTicks->setGeometry(450, 20, 250, 260);
        m_pTicks->setMaxTicks(20000);
        m_pGearButton = new CSmallNormalButton(kGearId, true, 1, this);
        m_pGearButton->setText(QStringLiteral("档位"));
        m_pGearButton->setGeometry(20, 250, 80, 28);
        // Below: one side of a broker queue (a house broker first), the related stock 00700 live
        // and a news headline.
        m_pBrokers = new pylon::ui::CBrokerTable(1537, this);
        m_pBrokers->setGeometry(20, 290, 200, 160);
        m_pBrokerModel = std::make_unique<pylon::ui::CHpfBrokerModel>(true);
        const char* const brokers[][3] = {{"买1", "688", "Norva Securities"}, {"", "6881", "Harbour Brokers"},
                                          {"买2", "123", "Kowloon Capital"}, {"", "689", "Norva Futures"}};
        int at = 0;
        for (const auto& broker : brokers) {
            m_pBrokerModel->addRow(std::make_shared<pylon::ui::CHpfBrokerData>(broker[0], broker[1], broker[2],
                                                                                pylon::ui::CHpfBrokerData::SideBid,
                                                                                QString::number(at++)));
        }
        m_pBrokers->setModel(m_pBrokerModel.get());
        for (int column = 0; column < 3; ++column) {
            m_pBrokers->setColumnWidth(column, column == 2 ? 100 : 48);
        }
        m_pBrokers->refreshTable();
        m_pRelated = new pylon::ui::CMiniPriceDataTable(2001, this, 16);
        m_pRelated->setGeometry(230, 290, 470, 160);
        m_pRelatedModel = std::make_unique<pylon::ui::CHpfRelateStockModel>(true);
        m_pRelated->setModel(m_pRelatedModel.get());
        const int widths[] = {70, 110, 80, 80, 80};
        for (int column = 0; column < 5; ++column) {
            m_pRelated->setColumnWidth(column, widths[column]);
        }
        m_pNews = new pylon::ui::CNewsInfoItem(this);
        m_pNews->setGeometry(20, 460, 680, 80);
        m_pNews->setHeadline(QStringLiteral("港股收市：恒指升三百点，科技股领涨，成交额增至一千二百亿元"));
        m_pNews->setTime(QStringLiteral("2026-12-28 16:10"));
        m_pNews->setArticleAddress(QStringLiteral("details?informationId=1"));
        m_pGear = new pylon::ui::CGearSelectorWidget(this);
        m_pGear->addItem(1, QStringLiteral("icon_arrow"), QStringLiteral("一档"), 1);
        m_pGear->addItem(5, QStringLiteral("icon_arrow"), QStringLiteral("五档"), 1);
        m_pGear->addItem(10, QStringLiteral("icon_arrow"), QStringLiteral("十档"), 1);
        m_pGear->setCurrentItem(10, false);
        QObject::connect(m_pGear, &pylon::ui::CGearSelectorWidget::sigSelected, this, [this](int id) {
            // As the order book does: the choice made, the popup goes.
            m_pGear->hide();
            m_pBid->setLevelCount(id);
            m_pAsk->setLevelCount(id);
            std::printf("gear selected %d\n", id);
            std::fflush(stdout);
        });
        QObject::connect(m_pRelay.get(), &pylon::datacenter::CGuiRecordRelay::sigRecord, this,
                         [this](std::shared_ptr<google::protobuf::Message> record) { onRecord(record); });

        startGalleryServices();
        loginFixtureUser(this, [this] {
            if (!m_bSubscribed) {
                subscribe();
            }
        });

        auto* watch = new QTimer(this);
        QObject::connect(watch, &QTimer::timeout, this, [this] { watchGear(); });
        watch->start(100);
    }

    ~CQuoteWidgetsPage() override
    {
        // The models go before the tables (Qt children) do.
        m_pBrokers->setModel(nullptr);
        m_pRelated->setModel(nullptr);
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("bid"), m_pBid->geometry()},
                {QStringLiteral("ask"), m_pAsk->geometry()},
                {QStringLiteral("ticks"), m_pTicks->geometry()},
                {QStringLiteral("gear_button"), m_pGearButton->geometry()}};
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == pylon::ui::CBuySellItem::kBidHoverMsg || code == pylon::ui::CBuySellItem::kAskHoverMsg) {
            std::printf("hover %u %d sum %d\n", code, static_cast<int>(l),
                        code == pylon::ui::CBuySellItem::kBidHoverMsg ? m_pBid->hoverSum() : m_pAsk->hoverSum());
            std::fflush(stdout);
            return true;
        }
        if (code == msg::MsgCommand && w == kGearId) {
            m_pGear->move(m_pGearButton->mapToGlobal(QPoint(0, m_pGearButton->height())));
            m_pGear->show();
            return true;
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    void subscribe()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto dataCenter = center->getDataCenter();
        const auto contracts = dataCenter ? dataCenter->getContractData() : nullptr;
        m_pInstrument = contracts ? contracts->findInstrument(norva::common::SEHK, "00700") : nullptr;
        m_pUser = dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
        const auto proxy = center->getProxyQuoteClient();
        if (!m_pInstrument || !m_pUser || !proxy) {
            std::printf("no instrument SEHK 00700\n");
            std::fflush(stdout);
            return;
        }
        m_bSubscribed = true;
        auto book = std::make_shared<pbq::QuoteOrderBookData>();
        book->mutable_common_info()->set_exchange(m_pInstrument->base().exchange());
        book->mutable_common_info()->set_instr_code(m_pInstrument->base().instr_code());
        m_handles.push_back(pylon::datacenter::CGuiRecordRelay::subscribeLatest(
            m_pRelay, m_pUser, pylon::datacenter::recordTypeId<pbq::QuoteOrderBookData>(), pylon::tradehelper::GetOrderBookKey(book)));
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(m_pInstrument->base().exchange());
        snapshot->mutable_common_info()->set_instr_code(m_pInstrument->base().instr_code());
        m_handles.push_back(pylon::datacenter::CGuiRecordRelay::subscribeLatest(
            m_pRelay, m_pUser, pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>(), pylon::tradehelper::GetSnapshotKey(snapshot)));
        m_handles.push_back(m_pUser->subscribe(pylon::datacenter::recordTypeId<pbq::TradeTick>(), std::string(),
                                               pylon::datacenter::CGuiRecordRelay::callbackFor(m_pRelay)));
        const int id = proxy->RegisterSubscriber("gallery_quote_widgets", true);
        const std::vector<std::shared_ptr<norva::common::InstrumentInfo>> list{m_pInstrument};
        proxy->Subscribe(id, {{pbq::SUB_BASIC, list}, {pbq::SUB_SNAPSHOT, list}, {pbq::SUB_ORDER_BOOK, list}},
                         pbq::SUB_WITH_MSG_DATA, nullptr, true, pbq::INTRADAY);
        proxy->SubscribeTradeData(id, pbq::SUBSCRIBE_TRADE_TICK_REQ, list, nullptr, true, pbq::INTRADAY);
        printCell("bid", m_pBid);
        printCell("ask", m_pAsk);
        printCell("ticks", m_pTicks);
        std::printf("widgets ready\n");
        std::fflush(stdout);
    }

    void onRecord(const std::shared_ptr<google::protobuf::Message>& record)
    {
        if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(record)) {
            showBook(*book);
        } else if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record)) {
            showRelated(snapshot);
        } else if (auto tick = std::dynamic_pointer_cast<pbq::TradeTick>(record)) {
            showTick(*tick);
        }
    }

    void showBook(const pbq::QuoteOrderBookData& book)
    {
        const int precision = static_cast<int>(book.common_info().precision());
        m_nPrecision = precision;
        const double scale = std::pow(10.0, precision);
        auto fill = [&](pylon::ui::CBuySellWidget* side, const auto& levels) {
            QStringList texts;
            for (int i = 0; i < pylon::ui::CBuySellWidget::kRowCount; ++i) {
                if (i < levels.size()) {
                    const auto& level = levels.Get(i);
                    side->setItem(i, formatNumber(static_cast<double>(level.price()) / scale, precision), 0,
                                  static_cast<qint64>(level.volume()), level.order_count(), 2, 0);
                }
                texts << side->levelTip(i);
            }
            return texts.join(QLatin1Char(' '));
        };
        const QString bids = fill(m_pBid, book.order_book().bids_data());
        const QString asks = fill(m_pAsk, book.order_book().asks_data());
        std::printf("book %s | %s\n", qPrintable(bids), qPrintable(asks));
        std::fflush(stdout);
    }

    // The row is made again for each snapshot: a row in a model is never changed.
    void showRelated(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
    {
        auto row = std::make_shared<pylon::ui::CHpfRelateStockData>();
        row->setCommonInfo(std::make_shared<pbq::QuoteCommonInfo>(snapshot->common_info()));
        row->setInstrument(m_pInstrument);
        row->setBaseInfo(std::make_shared<norva::common::InstrBaseInfo>(m_pInstrument->base()));
        row->setSnapshot(snapshot);
        m_pRelatedModel->addRow(row);
        m_pRelated->refreshTable();
        m_pRelated->update();
        const QString line = QStringLiteral("related %1 %2 %3 rows %4").arg(row->text(0), row->text(2), row->text(3)).arg(m_pRelated->rowCount());
        if (line != m_strRelated) {
            m_strRelated = line;
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        }
    }

    void showTick(const pbq::TradeTick& tick)
    {
        // Ticks carry no precision: the order book's.
        const int precision = m_nPrecision;
        const QString price = formatNumber(static_cast<double>(tick.price()) / std::pow(10.0, precision), precision);
        const int move = m_nLastPrice < 0 ? 2 : tick.price() > m_nLastPrice ? 0 : tick.price() < m_nLastPrice ? 1 : 2;
        m_nLastPrice = tick.price();
        const int direction = tick.direct() == norva::common::BUY ? 1 : tick.direct() == norva::common::SELL ? 2 : 0;
        const QString time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(tick.time())).toString(QStringLiteral("hh:mm:ss"));
        m_pTicks->addTick(time, price, tick.price(), tick.vol(), direction, move, false);
        std::printf("ticks %d\n", m_pTicks->tickModel()->rowCount());
        std::fflush(stdout);
    }

    void watchGear()
    {
        const bool shown = m_pGear->isVisible();
        if (shown == m_bGearShown) {
            return;
        }
        m_bGearShown = shown;
        if (shown) {
            for (const pylon::ui::CSelectorItem* item : m_pGear->items()) {
                printCell(qPrintable(QStringLiteral("gear_%1").arg(item->id())), item);
            }
            std::printf("gear shown\n");
        } else {
            std::printf("gear hidden\n");
        }
        std::fflush(stdout);
    }

    std::shared_ptr<pylon::datacenter::CGuiRecordRelay> m_pRelay;
    pylon::ui::CBuySellWidget* m_pBid = nullptr;
    pylon::ui::CBuySellWidget* m_pAsk = nullptr;
    pylon::ui::CTickByTickView* m_pTicks = nullptr;
    CSmallNormalButton* m_pGearButton = nullptr;
    pylon::ui::CGearSelectorWidget* m_pGear = nullptr;
    pylon::ui::CBrokerTable* m_pBrokers = nullptr;
    std::unique_ptr<pylon::ui::CHpfBrokerModel> m_pBrokerModel;
    pylon::ui::CMiniPriceDataTable* m_pRelated = nullptr;
    std::unique_ptr<pylon::ui::CHpfRelateStockModel> m_pRelatedModel;
    pylon::ui::CNewsInfoItem* m_pNews = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    std::shared_ptr<pylon::datacenter::CUserData> m_pUser;
    std::vector<pylon::datacenter::RecordHandle> m_handles;
    bool m_bSubscribed = false;
    bool m_bGearShown = false;
    std::int64_t m_nLastPrice = -1;
    int m_nPrecision = 3;
    QString m_strRelated;
};

}  // namespace

IGalleryPage* createQuoteWidgetsPage()
{
    return new CQuoteWidgetsPage;
}

}  // namespace norva::gallery
