// Page "charts": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG (a folder with config/), then shows SEHK 00700's
// minute chart (subscriber "HK_hotspot_minchart") and the HK rise/fall histogram, asked once a
// second as the hot-spot board does. For the end-to-end script it prints "login <status>",
// "charts ready" with the two cells, "minchart points <n>" when the chart grows, and after each
// histogram reply "histogram bars <n>" with a cell per bar ("cell bar_<i> ...") when they were
// rebuilt.
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"
#include "ui/uiComponent/quoteTable/histogram_widget.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;
namespace pbq = norva::quote;


// Prints name, screen position and size. It does not flush; the callers do that after their last
// line.
void printCell(const QString& name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", qPrintable(name), origin.x(), origin.y(), widget->width(), widget->height());
}

// Control runs from the login callback to showCharts, which starts the timer; each tick sends one
// histogram request, and its answer comes back through the relay to onReply.
class CChartsPage : public CBaseWidget, public IGalleryPage
{
public:
    CChartsPage() : CBaseWidget(QStringLiteral("gallery_charts"), false), m_pRelay(pylon::datacenter::CGuiRecordRelay::create())
    {
        paintGalleryBackground(this, QSize(925, 610));
        // With the page as context object the record is handled on the page's thread, and the
        // connection ends when the page is destroyed.
        QObject::connect(m_pRelay.get(), &pylon::datacenter::CGuiRecordRelay::sigRecord, this,
                         [this](std::shared_ptr<google::protobuf::Message> record) { onReply(record); });

        startGalleryServices();
        // Made after the business center: the chart reaches its services on its first setCode.
        m_pHistogram = new pylon::ui::CHistogramWidget(this);
        m_pHistogram->setGeometry(20, 340, 885, 252);
        // The null check keeps a repeated callback from building a second chart and timer. If
        // showCharts gave up for lack of an instrument, a later callback tries again.
        loginFixtureUser(this, [this] {
            if (m_pChart == nullptr) {
                showCharts();
            }
        });
    }

    QWidget* widget() override { return this; }

    // Lists just the histogram, which exists from the constructor on; the chart's cell is printed
    // by showCharts once there is a chart.
    QVector<GalleryCell> cells() const override { return {{QStringLiteral("histogram"), m_pHistogram->geometry()}}; }

private:
    void showCharts()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto dataCenter = center->getDataCenter();
        const auto contracts = dataCenter ? dataCenter->getContractData() : nullptr;
        const auto instrument = contracts ? contracts->findInstrument(norva::common::SEHK, "00700") : nullptr;
        const auto proxy = center->getProxyQuoteClient();
        // Leaving here keeps m_pChart null and starts no timer, so tick never runs without a
        // chart.
        if (!instrument || !proxy) {
            std::printf("no instrument SEHK 00700\n");
            std::fflush(stdout);
            return;
        }
        m_pChart = new pylon::ui::CMinChartWidget(proxy->RegisterSubscriber("HK_hotspot_minchart", false), this);
        m_pChart->setGeometry(20, 20, 600, 300);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        m_pChart->show();
        m_pChart->setCode(instrument);
        printCell(QStringLiteral("minchart"), m_pChart);
        printCell(QStringLiteral("histogram"), m_pHistogram);
        std::printf("charts ready\n");
        std::fflush(stdout);

        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [this] { tick(); });
        timer->start(1000);
        // The first request goes out at once instead of after the timer's first second.
        tick();
    }

    void tick()
    {
        // Dereferences m_pChart unchecked, which holds because showCharts sets it before the first
        // tick. Any change of the count is printed, not just growth.
        const int points = m_pChart->item()->points().size();
        if (points != m_nPoints) {
            m_nPoints = points;
            std::printf("minchart points %d\n", points);
            std::fflush(stdout);
        }
        const auto proxy = pylon::bussiness::CBussinessCenter::getInstance()->getProxyQuoteClient();
        if (!proxy) {
            return;
        }
        auto request = std::make_shared<pbq::QueryRFCountReq>();
        request->set_querytype(pbq::hk_stock);
        // The reply callback captures the relay's callback and not the page, so an answer that
        // arrives late or on another thread does not touch the widget directly.
        const auto toRelay = pylon::datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
        proxy->QueryQuoteData(request, pbq::QUERY_MARKET_RF_VOL_REQ,
                              [toRelay](pylon::proxy::CProxyQuoteClient::MessagePtr answer,
                                        pylon::proxy::CProxyQuoteClient::MessagePtr error, const bool&) {
                                  // Errors and empty answers are dropped; the next tick asks
                                  // again.
                                  if (!error && answer) {
                                      toRelay(answer);
                                  }
                              });
    }

    void onReply(const std::shared_ptr<google::protobuf::Message>& record)
    {
        auto carrier = std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(record);
        auto reply = std::make_shared<pbq::QueryRFCountRsp>();
        // The cast is tested first, so a record of another type is never dereferenced. On either
        // failure the bars stay as they were.
        if (!carrier || !reply->ParseFromString(carrier->data())) {
            return;
        }
        // The lists hold pointers to the bar widgets, so the comparison detects replaced bars, not
        // changed figures: the same widgets with new counts compare equal and no cells are
        // printed.
        const auto before = m_pHistogram->bars().values();
        m_pHistogram->setData(reply);
        const auto after = m_pHistogram->bars().values();
        std::printf("histogram bars %d\n", after.size());
        if (after != before) {
            // The bars are read again when the delay is over, not taken from the list above, so a
            // rebuild within those 300 ms leaves no stale pointers. The timer's context is the
            // page, so nothing fires after its destruction.
            QTimer::singleShot(300, this, [this] {
                int i = 0;
                for (const pylon::ui::CHistogramColItem* bar : m_pHistogram->bars()) {
                    printCell(QStringLiteral("bar_%1").arg(i++), bar);
                }
                std::fflush(stdout);
            });
        }
        std::fflush(stdout);
    }

    std::shared_ptr<pylon::datacenter::CGuiRecordRelay> m_pRelay;
    pylon::ui::CMinChartWidget* m_pChart = nullptr;
    pylon::ui::CHistogramWidget* m_pHistogram = nullptr;
    // Starts at -1, a count no chart can have, so the first tick prints a line even for 0 points.
    int m_nPoints = -1;
};

}  // namespace

IGalleryPage* createChartsPage()
{
    return new CChartsPage;
}

}  // namespace norva::gallery
