// Page "tv-chart": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG, then shows the trade view's chart panel on SEHK
// 00700 with the shipped chart pages, fed by the process's chart data server. For the end-to-end
// script it prints "login <status>", "cell index0 x y w h" (the first chart's view on the screen),
// "history <page> <bars>" for each history answer a page reports, "tv ready" once index0 drew bars,
// and "views <n>" whenever the number of web views changes. Commands on stdin: "layout <1|2|4>".
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

#include "bussiness/bussiness_center.h"
#include "bussiness/services/i_local_storage_center.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "ui/uiPannel/tradingView/chart_panel.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

class CTvChartPage : public CBaseWidget, public IGalleryPage
{
public:
    CTvChartPage() : CBaseWidget(QStringLiteral("gallery_tv_chart"), false)
    {
        paintGalleryBackground(this, QSize(1000, 620));
        // As the terminal's start does: the cache's task queue, through which the charts' bars come.
        if (const auto local = startGalleryServices()->getLocalStorageCenter()) {
            local->InitTaskQueue();
        }
        loginFixtureUser(this, [this] {
            if (m_pPanel == nullptr) {
                showChart();
            }
        });
        auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        QObject::connect(input, &QSocketNotifier::activated, this, [this, input] {
            char line[64] = {};
            const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
            if (n <= 0) {
                input->setEnabled(false);
                return;
            }
            int layout = 0;
            if (m_pPanel != nullptr && std::sscanf(line, "layout %d", &layout) == 1) {
                m_pPanel->slotSplitTvItemClicked(layout);
            }
        });
    }

    QWidget* widget() override { return this; }
    QVector<GalleryCell> cells() const override { return {}; }

private:
    void showChart()
    {
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        const auto dataCenter = center->getDataCenter();
        const auto contracts = dataCenter ? dataCenter->getContractData() : nullptr;
        const auto instrument = contracts ? contracts->findInstrument(norva::common::SEHK, "00700") : nullptr;
        if (!instrument) {
            std::printf("no instrument SEHK 00700\n");
            std::fflush(stdout);
            return;
        }
        m_pPanel = new pylon::ui::CChartPanel(2, QStringLiteral("index"), 0, this);
        m_pPanel->setGeometry(10, 10, 980, 600);
        m_pPanel->show();
        m_pPanel->SetCode(instrument);
        m_pPanel->createWeb();
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [this] { tick(); });
        timer->start(500);
    }

    void tick()
    {
        const int views = m_pPanel->findChildren<QWebEngineView*>().size();
        if (views != m_nViews) {
            m_nViews = views;
            std::printf("views %d\n", views);
            std::fflush(stdout);
        }
        for (int chart = 1; chart <= pylon::ui::CChartPanel::kCharts; ++chart) {
            QWebEngineView* view = m_pPanel->view(chart);
            if (view == nullptr) {
                continue;
            }
            QPointer<QWebEngineView> guard(view);
            const QString page = m_pPanel->pageName(chart);
            view->page()->runJavaScript(QStringLiteral("JSON.stringify((window.__log || []).filter(e => e.fetch === 'history'))"),
                                        [this, guard, page](const QVariant& value) {
                                            if (guard) {
                                                report(guard, page, value.toString());
                                            }
                                        });
        }
    }

    void report(QWebEngineView* view, const QString& page, const QString& text)
    {
        const QJsonArray entries = QJsonDocument::fromJson(text.toUtf8()).array();
        const int seen = m_mapReported.value(page, 0);
        for (int i = seen; i < entries.size(); ++i) {
            const QJsonObject entry = entries.at(i).toObject();
            std::printf("history %s %s %d\n", qPrintable(page), qPrintable(entry.value("resolution").toString()),
                        entry.value("bars").toInt());
            if (page == QLatin1String("index0") && entry.value("bars").toInt() > 0 && !m_bReady) {
                m_bReady = true;
                const QPoint origin = view->mapToGlobal(QPoint(0, 0));
                // The page draws on its next frame.
                QTimer::singleShot(1000, this, [origin, view] {
                    std::printf("cell index0 %d %d %d %d\n", origin.x(), origin.y(), view->width(), view->height());
                    std::printf("tv ready\n");
                    std::fflush(stdout);
                });
            }
        }
        m_mapReported.insert(page, static_cast<int>(entries.size()));
        std::fflush(stdout);
    }

    pylon::ui::CChartPanel* m_pPanel = nullptr;
    QMap<QString, int> m_mapReported;
    int m_nViews = -1;
    bool m_bReady = false;
};

}  // namespace

IGalleryPage* createTvChartPage()
{
    return new CTvChartPage;
}

}  // namespace norva::gallery
