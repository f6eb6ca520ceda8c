// The US list's load: reloadRows of a NASDAQ list of 10,000 stocks (listed out of code order), its
// sort by code included, up to the first paint of the 1600 x 900 list into an image. Peer in the
// same run: the same rows (37 cells each, the texts a freshly loaded row shows) in a
// QStandardItemModel, sorted by code through a QSortFilterProxyModel behind a QTableView of the
// same size, filled apart from the proxy and sorted once, and painted the same way. Each side runs its rounds after one warm-up;
// printed: the median and the best round of both and their ratio (target: ours at most half).
// Usage: quote_list_bench [rounds, default 7] [stocks, default 10000]
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/user_data/user_data.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/panel_quoter_us_stocks.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace ui = norva::pylon::ui;
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kNasdaq = 36;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Codes "A0000".."A9999" and on, shuffled with a fixed seed: the list arrives out of order.
std::vector<std::string> stockCodes(int count)
{
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "%c%04d", 'A' + (i / 10000) % 26, i % 10000);
        codes.push_back(code);
    }
    std::mt19937 random(20261228);
    std::shuffle(codes.begin(), codes.end(), random);
    return codes;
}

std::shared_ptr<norva::pylon::datacenter::CDataCenter> makeWorld(const std::vector<std::string>& codes)
{
    norva::pylon::utils::InitMessageTypeRegistry();
    norva::pylon::datacenter::DataCenterHelpers helpers;
    helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
        return norva::pylon::tradehelper::isHkStock(exchange, category, withIndex);
    };
    norva::pylon::datacenter::setDataCenterHelpers(std::move(helpers));
    auto center = std::make_shared<norva::pylon::datacenter::CDataCenter>();
    auto user = std::make_shared<norva::pylon::datacenter::CUserData>(3000);
    auto token = std::make_shared<norva::pylon::datacenter::CUserBaseInfo>();
    token->set_user_name("bench");
    user->setLoginToken(token);
    center->setUserData("bench", user);
    std::vector<std::shared_ptr<norva::common::InstrumentInfo>> instruments;
    for (const std::string& code : codes) {
        auto instrument = std::make_shared<norva::common::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(norva::common::NASDAQ);
        instrument->mutable_base()->set_instr_code(code);
        instrument->mutable_base()->set_en_simple_name(code + " Holdings");
        instrument->mutable_base()->set_cn_simple_name(code + " 控股");
        instrument->mutable_proc()->set_category_type(norva::common::STOCKS);
        instrument->mutable_stock()->set_producttype(norva::common::ProductType(30));
        instruments.push_back(instrument);
    }
    center->getContractData()->Initialize(instruments, false);
    return center;
}

void paintInto(QWidget* widget, QImage& image)
{
    QPainter painter(&image);
    widget->render(&painter);
}

struct Result
{
    double median = 0;
    double best = 0;
    double reloadMedian = 0;  // ours: the reload alone, before its paint
};

double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Result summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), 0};
}

// Ours: the list built and activated once; each round reloads its rows and paints it.
Result runOurs(int rounds, int expected)
{
    norva::pylon::uicore::CBaseWidget host;
    host.resize(kWidth, kHeight);
    auto* list = new ui::CPanelQuoterUsStocks(2000024, 2, 0, kNasdaq, &host);
    list->setGeometry(0, 0, kWidth, kHeight);
    host.show();
    list->handleMsg(0, 0, 0, QString(), nullptr);
    list->setActive(true);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    std::vector<double> reloads;
    for (int round = 0; round <= rounds; ++round) {
        const auto start = Clock::now();
        list->reloadRows();
        const double reloaded = msSince(start);
        paintInto(&host, image);
        const double ms = msSince(start);
        if (list->model()->rowCount() != expected) {
            std::fprintf(stderr, "ours: %d rows, not %d\n", list->model()->rowCount(), expected);
            std::exit(1);
        }
        if (round > 0) {
            times.push_back(ms);
            reloads.push_back(reloaded);
        }
        QApplication::processEvents();
    }
    const QString first = list->model()->rowAt(0)->text(0);
    std::printf("  ours: first row %s\n", qPrintable(first));
    delete list;
    Result result = summarise(times);
    result.reloadMedian = medianOf(reloads);
    return result;
}

// Peer: the same rows' texts in a QStandardItemModel, sorted by code behind a QTableView.
Result runPeer(int rounds, const std::vector<std::string>& codes)
{
    ui::CHpfQuoterStocksUSTableModel titles(true);
    const int columns = titles.columnCount();
    // The texts of a freshly loaded row: code, name and the zero figures.
    ui::CHpfQuoterStocksUsData blank;
    QStringList zeros;
    for (int column = 0; column < columns; ++column) {
        zeros << blank.text(column);
    }
    QStandardItemModel model(0, columns);
    for (int column = 0; column < columns; ++column) {
        model.setHeaderData(column, Qt::Horizontal, titles.headerText(column));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    view.resize(kWidth, kHeight);
    view.show();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        const auto start = Clock::now();
        // Filled apart from the proxy and sorted once, as a bulk load is best done in Qt.
        proxy.setSourceModel(nullptr);
        model.removeRows(0, model.rowCount());
        for (const std::string& code : codes) {
            QList<QStandardItem*> row;
            row.reserve(columns);
            row << new QStandardItem(QString::fromStdString(code));
            row << new QStandardItem(QString::fromStdString(code + " 控股"));
            for (int column = 2; column < columns; ++column) {
                row << new QStandardItem(zeros[column]);
            }
            model.appendRow(row);
        }
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        paintInto(&view, image);
        const double ms = msSince(start);
        if (proxy.rowCount() != static_cast<int>(codes.size())) {
            std::fprintf(stderr, "peer: %d rows\n", proxy.rowCount());
            std::exit(1);
        }
        if (round > 0) {
            times.push_back(ms);
        }
        QApplication::processEvents();
    }
    std::printf("  peer: first row %s\n", qPrintable(proxy.index(0, 0).data().toString()));
    return summarise(times);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    norva::pylon::uicore::setApplicationFolder(QStringLiteral(NORVA_BENCH_SKIN_DIR));
    norva::pylon::uicore::CUIResMgr::getInstance()->loadTheme(0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    const std::vector<std::string> codes = stockCodes(count);
    auto center = makeWorld(codes);
    ui::setQuotePanelServices({[center] { return std::static_pointer_cast<norva::pylon::datacenter::IDataCenter>(center); },
                               [] { return std::shared_ptr<norva::pylon::proxy::CProxyQuoteClient>(); }, {}, [] { return true; }});
    std::printf("US list load: reloadRows of %d NASDAQ stocks with the sort by code, to the first paint (%d rounds)\n",
                count, rounds);
    const Result ours = runOurs(rounds, count);
    const Result peer = runPeer(rounds, codes);
    std::printf("  CPanelQuoterUsStocks            median %8.1f ms   best %8.1f ms   (reload alone %.1f ms)\n",
                ours.median, ours.best, ours.reloadMedian);
    std::printf("  QStandardItemModel+proxy+view   median %8.1f ms   best %8.1f ms\n", peer.median, peer.best);
    std::printf("  ours / peer: %.2f (target at most 0.50)\n", ours.median / peer.median);
    ui::setQuotePanelServices({});
    return 0;
}
