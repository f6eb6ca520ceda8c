// Page "watchlists": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG (a folder with config/), then shows two mini
// watch-lists over the middle office's watch-list: the forex list and an all-markets list one row
// high, both ticked once a second as the outline does; the rows clicked in the one-row list are
// opened into the recently viewed tab under them (its six lists, made after the login, when the
// user's settings are open). For the end-to-end script it prints
// "login <status>", "watchlists ready" with the cells, and every second "rows <list>" followed by
// each row's "key|name|code|last|change" and "painted <list>" with the view rows its table painted
// (the recently viewed all-markets list as "recent").
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"
#include "ui/uiComponent/quoteTable/recently_viewed.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/outline/panel_recently_view.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;


void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

class CWatchlistsPage : public CBaseWidget, public IGalleryPage
{
public:
    CWatchlistsPage() : CBaseWidget(QStringLiteral("gallery_watchlists"), false)
    {
        paintGalleryBackground(this, QSize(700, 560));
        startGalleryServices();
        m_pForex = new CMiniUserPick(6, this);
        m_pForex->setCategory(QStringLiteral("外汇"));
        m_pForex->setGeometry(20, 40, 320, 150);
        m_pOne = new CMiniUserPick(0, this);
        m_pOne->setCategory(QStringLiteral("全部"));
        m_pOne->setGeometry(360, 40, 320, 200);
        loginFixtureUser(this, [this] {
            if (!m_bStarted) {
                start();
            }
        });
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("forex"), m_pForex->geometry()},
                {QStringLiteral("one"), m_pOne->geometry()},
                {QStringLiteral("recent"), QRect(360, 280, 320, 260)}};
    }

private:
    void start()
    {
        m_bStarted = true;
        // The header, one row and the scroll bar under it, now that the table is laid out.
        pylon::ui::CMiniPriceDataTable* table = m_pOne->table();
        const int row = table->hpfPanel() != nullptr ? table->hpfPanel()->rowHeight() : 24;
        m_pOne->resize(320, 200 - table->rowAreaHeight(200) + row);
        // The watch-list records arrive with the login's queries; the lists also follow them live.
        for (CMiniUserPick* list : {m_pForex, m_pOne}) {
            list->InitNameData();
            list->setActive(true);
        }
        // The stored entries are read at construction: the lists come once the settings are open.
        m_pRecent = new CPanelRecentlyView(this);
        m_pRecent->initUi();
        m_pRecent->setGeometry(360, 280, 320, 260);
        m_pRecent->show();
        m_pRecent->lists().front()->setActive(true);
        QObject::connect(m_pOne, &CMiniUserPick::sigDataChange, this, [this](CMiniUserPick::IMessagePtr data) {
            const auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(data);
            std::printf("opened %s\n", instrument ? instrument->base().instr_code().c_str() : "-");
            std::fflush(stdout);
            m_pRecent->addRecentlyViewed(instrument);
        });
        printCell("forex", m_pForex);
        printCell("one", m_pOne);
        printCell("one_rows", table->hpfPanel() != nullptr ? static_cast<QWidget*>(table->hpfPanel()) : table);
        std::printf("watchlists ready\n");
        std::fflush(stdout);
        auto* tick = new QTimer(this);
        QObject::connect(tick, &QTimer::timeout, this, [this] {
            report("forex", m_pForex);
            report("one", m_pOne);
            report("recent", m_pRecent->lists().front());
            m_pForex->updateVisibleRows();
            m_pOne->updateVisibleRows();
            m_pRecent->timerTick();
        });
        tick->start(1000);
    }

    static void report(const char* name, CMiniUserPick* list) { report(name, list, list->category() == 3 ? 5 : 2); }
    static void report(const char* name, CRecentlyViewed* list) { report(name, list, 2); }

    template <class List>
    static void report(const char* name, List* list, int changeColumn)
    {
        QString line = QStringLiteral("rows %1").arg(QLatin1String(name));
        auto* names = list->columnDelegate(0);
        auto* last = list->columnDelegate(1);
        auto* change = list->columnDelegate(changeColumn);
        for (const auto& row : list->model()->viewRows()) {
            const QString key = row->key();
            const auto info = names->record(key);
            line += QStringLiteral(" %1|%2|%3|%4|%5")
                        .arg(key, info.firstLine, info.secondLine, last->record(key).firstLine,
                             change->record(key).firstLine);
        }
        QString painted = QStringLiteral("painted %1").arg(QLatin1String(name));
        for (int index : list->model()->paintedRows()) {
            painted += QStringLiteral(" %1").arg(index);
        }
        std::printf("%s\n%s\n", qPrintable(line), qPrintable(painted));
        std::fflush(stdout);
    }

    CMiniUserPick* m_pForex = nullptr;
    CMiniUserPick* m_pOne = nullptr;
    CPanelRecentlyView* m_pRecent = nullptr;
    bool m_bStarted = false;
};

}  // namespace

IGalleryPage* createWatchlistsPage()
{
    return new CWatchlistsPage();
}

}  // namespace norva::gallery
