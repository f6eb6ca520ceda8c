// Page "table": the complete high-performance table over 5,000 rows that a worker thread feeds, with
// the copy entry in its context menu and a filterable market column. Prints for the end-to-end
// script: every sort click with the keys and sort values of the first rows after it ("top"), the
// context menu's copy entry when the menu shows ("menu_copy"), and the filter popup's values when it
// opens ("filter").
#include <QAction>
#include <QMenu>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/table_filter_popup.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "gallery/gallery_pages.h"
#include "support/table_body_rows.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

// The largest index, 4999, still fits the four digits of the row keys.
constexpr int kRows = 5000;
// makeRow picks from these by i % 4, so each market gets 1,250 rows; a change in their number must
// be made there too.
const char* const kMarkets[] = {"HK", "US", "SH", "SZ"};

// Only sets the look and options of the base table, all in the constructor, so they are in place
// before CTablePage attaches a model.
class CGalleryTable : public CBaseHighPerformanceTable
{
public:
    explicit CGalleryTable(QWidget* parent) : CBaseHighPerformanceTable(11, parent, MenuCopy)
    {
        setGridLine("clr_table_split_line", 1, 1, "clr_table_sort_split_line", "clr_table_sort_noactive_split_line");
        setHeaderHeight(24);
        setHeaderTextStyle("clr_table_text_default", "fnt_table_text_default");
        setBackgroundKeys("clr_table_background", "clr_table_number_background");
        setSelectionKeys("clr_table_background_selected", "clr_table_background_selected_no_focus");
        setNumberColumnStyle("clr_table_text_default", "fnt_table_number_default", Qt::AlignCenter);
        setStatisticsBackgroundKeys("clr_table_stat_background", "clr_table_stat_title_background");
        setStatisticsRowHeight(20);
        setTableOptions(TableOptions());
    }
};

// The feeder thread writes to m_model only; the sort, menu and filter lines are printed on the GUI
// thread, from handleMsg and from timers.
class CTablePage : public CBaseWidget, public IGalleryPage
{
public:
    CTablePage() : CBaseWidget(QStringLiteral("gallery_table"), false), m_model(5)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_table{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        resize(820, 560);
        // Needed before the loop below, as makeRow gives this colour to every row.
        m_plain = CUIResMgr::getInstance()->color(QStringLiteral("clr_table_text_default"));
        for (int i = 0; i < kRows; ++i) {
            m_model.addRow(makeRow(i, 0));
        }
        m_pTable = new CGalleryTable(this);
        m_pTable->setGeometry(10, 10, 800, 540);
        m_pTable->setModel(&m_model);
        const QStringList captions{tr("代码"), tr("名称"), tr("市场"), tr("最新价"), tr("成交量")};
        const int widths[] = {100, 140, 80, 110, 130};
        // The loop runs over the captions, so widths must have at least as many entries.
        for (int id = 0; id < captions.size(); ++id) {
            m_pTable->setHeaderText(id, captions[id]);
            m_pTable->setColumnWidth(id, widths[id]);
        }
        m_pTable->setColumnFilterable(2, true);
        connect(m_pTable->contextMenu(), &QMenu::aboutToShow, this, [this] {
            // QMenu emits aboutToShow before it is on screen, when its final position is not yet
            // known. The delay lets the menu open first, so that the geometry printed is the one
            // the script can click.
            QTimer::singleShot(300, this, [this] {
                QMenu* menu = m_pTable->contextMenu();
                for (QAction* action : menu->actions()) {
                    if (action->text() == QStringLiteral("复制数据")) {
                        // actionGeometry is relative to the menu, and the menu is a window of its
                        // own, so adding its position gives screen coordinates: an entry at (1, 5)
                        // in a menu at (200, 300) is printed as 201 305.
                        const QRect r = menu->actionGeometry(action).translated(menu->pos());
                        std::printf("menu_copy %d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
                        std::fflush(stdout);
                    }
                }
            });
        });
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this] {
            const bool shown = m_pTable->filterPopup()->isVisible();
            // Prints once per opening, on the change from hidden to shown. A popup that opens and
            // closes between two polls, 100 ms apart, is not reported.
            if (shown && !m_bFilterShown) {
                const QStringList values = m_pTable->filterPopup()->drawList()->items();
                // The cast makes the argument match %lld whether the list's size is an int, as in
                // Qt 5, or a qsizetype, as in Qt 6.
                std::printf("filter %lld %s\n", static_cast<long long>(values.size()), qPrintable(values.join(QLatin1Char(','))));
                std::fflush(stdout);
            }
            m_bFilterShown = shown;
            // Runs on every poll, popup or not, and brings the feeder's updates to the screen.
            m_pTable->refreshTable();
        });
        watch->start(100);
        // Comes last because feed() needs the filled model and m_plain.
        m_feeder = std::thread([this] { feed(); });
    }

    ~CTablePage() override
    {
        // Stop first, then join: the thread uses m_model and must be over before the members go.
        // The wait can last one sleep of 50 ms.
        m_bStop = true;
        m_feeder.join();
    }

    QWidget* widget() override { return this; }

    // Rectangles are relative to the page, and the header cells are named by their position in the
    // header.
    QVector<GalleryCell> cells() const override
    {
        QVector<GalleryCell> cells;
        const CBaseTableHeader* header = m_pTable->header();
        for (int position = 0; position < header->cellCount(); ++position) {
            const QWidget* cell = header->cellAt(position);
            cells.append({QStringLiteral("hcell%1").arg(position), QRect(cell->mapTo(this, QPoint(0, 0)), cell->size())});
        }
        const QWidget* body = m_pTable->panel();
        cells.append({QStringLiteral("body"), QRect(body->mapTo(this, QPoint(0, 0)), body->size())});
        return cells;
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == msg::MsgHeaderClicked) {
            std::printf("msg 25 %d %d\n", static_cast<int>(w), static_cast<int>(l));
            // The table sorted before the message came on: the first rows are the new order.
            QStringList top;
            for (int i = 0; i < 8; ++i) {
                // l is the clicked column, and each entry pairs the row's code with its value
                // there. For the market column, row 3 reads 10003=SZ.
                top << m_model.cellText(i, 0) + QLatin1Char('=') + m_model.cellText(i, static_cast<int>(l));
            }
            // Only a sort order of 1 prints as desc; every other value prints as asc.
            std::printf("top %d %s %s\n", static_cast<int>(l), m_model.sortOrder() == 1 ? "desc" : "asc",
                        qPrintable(top.join(QLatin1Char(' '))));
            std::fflush(stdout);
        }
        // The message is only observed here, so the base class still gets it.
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    // Row 1 at tick 0 has code 10001, market US and price 10.010. The price repeats every 997
    // rows, so rows 0 and 997 both start at 10.000 and a sort by price meets equal values. The
    // tick adds 0.000 to 0.006, which is why three decimals are shown.
    HpfRowPtr makeRow(int i, int tick) const
    {
        const int volume = 100000 + ((i * 7919 + tick * 104729) % 900000);
        return test::BodyRow::make(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')),
                                   {QStringLiteral("%1").arg(10000 + i), QStringLiteral("样例%1").arg(i),
                                    QString::fromLatin1(kMarkets[i % 4]),
                                    QString::number(10.0 + (i % 997) * 0.01 + tick % 7 * 0.001, 'f', 3),
                                    QString::number(volume)},
                                   m_plain);
    }

    void feed()
    {
        int tick = 0;
        while (!m_bStop) {
            ++tick;
            for (int j = 0; j < 20; ++j) {
                // Tick 1 updates rows 20 to 39, tick 2 rows 40 to 59, tick 3 rows 0 to 19, so each
                // of the first 60 rows changes every third tick, about every 150 ms. All later
                // rows keep their values from tick 0.
                m_model.updateRow(makeRow((tick * 20 + j) % 60, tick));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    test::BodyModel m_model;
    CGalleryTable* m_pTable = nullptr;
    QColor m_plain;
    // What the previous poll saw, kept to notice the moment the popup opens.
    bool m_bFilterShown = false;
    // Shared between the GUI thread, which sets it, and the feeder, which tests it every round.
    std::atomic<bool> m_bStop{false};
    std::thread m_feeder;
};

}  // namespace

IGalleryPage* createTablePage()
{
    return new CTablePage;
}

}  // namespace norva::gallery
