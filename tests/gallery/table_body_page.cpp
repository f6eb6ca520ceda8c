// Page "table-body": a table header over a panel of 1,000 rows that a worker thread keeps feeding
// (last price, change and volume of the first rows change several times a second); the table's
// part is played by the test stand-in. Prints the selection colours, and every click, sort, drop
// and row selection as "msg <code> <w> <l> <text>" for the end-to-end script.
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "gallery/gallery_pages.h"
#include "support/table_body_host.h"
#include "support/table_body_rows.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

constexpr int kRows = 1000;
// Column ids run from 0 to 4. The captions, the widths and the texts built in makeRow are all laid
// out by id, so a new column needs an entry in each of them.
constexpr int kColumns = 5;
constexpr int kFedRows = 40;

// Logs four message codes and hands every message on, logged or not, to the base host.
class CLoggingBodyHost : public test::CTableBodyHost
{
public:
    using CTableBodyHost::CTableBodyHost;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        switch (code) {
        case msg::MsgHeaderClicked:
        case msg::MsgColumnDrop:
        case msg::MsgRowSelected:
        case msg::MsgRowPressed:
            // w and l are printed as signed numbers, so an unsigned 4294967295 appears as -1.
            std::printf("msg %u %d %d %s\n", code, static_cast<int>(w), static_cast<int>(l), qPrintable(text));
            // Output to a pipe is block buffered; without the flush the script could wait for a
            // line that is still in the buffer.
            std::fflush(stdout);
            break;
        default:
            break;
        }
        return CTableBodyHost::handleMsg(code, w, l, text, data);
    }
};

void printColor(const char* name, const char* key)
{
    const QColor& c = CUIResMgr::getInstance()->color(QString::fromLatin1(key));
    std::printf("color %s %d %d %d\n", name, c.red(), c.green(), c.blue());
}

// Work is split over two threads: the GUI thread builds the widgets and repaints them on a timer,
// while the feeder only replaces rows in m_model and touches no widget, since Qt allows widget
// calls on the GUI thread alone.
class CTableBodyPage : public CBaseWidget, public IGalleryPage
{
public:
    CTableBodyPage() : CBaseWidget(QStringLiteral("gallery_table_body"), false), m_model(kColumns)
    {
        CUIResMgr* skin = CUIResMgr::getInstance();
        // A plain QWidget subclass draws a style sheet background only with this attribute set.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_table_body{background:%1;}")
                          .arg(skin->colorString(QStringLiteral("clr_table_background"))));
        resize(760, 520);
        // The three colours must be read before the first makeRow call. They are not written
        // again, so the feeder can read them later without a lock.
        m_rise = skin->color(QStringLiteral("clr_rise"));
        m_fall = skin->color(QStringLiteral("clr_fall"));
        m_plain = skin->color(QStringLiteral("clr_table_text_default"));
        for (int i = 0; i < kRows; ++i) {
            m_model.addRow(makeRow(i, 0));
        }

        m_pHost = new CLoggingBodyHost(kColumns, 7, this);
        m_pHost->setGeometry(10, 10, 740, 500);
        CBaseTableHeader* header = m_pHost->header();
        CBaseHpfTablePanel* panel = m_pHost->panel();
        const QStringList captions{tr("代码"), tr("名称"), tr("最新价"), tr("涨跌"), tr("成交量")};
        const int widths[kColumns] = {90, 120, 100, 100, 130};
        for (int id = 0; id < kColumns; ++id) {
            header->setColumnText(id, captions[id]);
            m_pHost->setColumnWidth(id, widths[id]);
            // Code and name (ids 0 and 1) align left, the three numeric columns align right.
            panel->setColumnAlignment(id, id < 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter),
                                      false);
        }
        panel->setModel(&m_model);
        panel->refreshRowCount();
        panel->setActive(true);

        // The table's refresh after a batch of feeds.
        auto* refresh = new QTimer(this);
        // Repainting is decoupled from feeding: the feeder pauses 40 ms between batches and this
        // fires every 100 ms, so one repaint usually shows two or three batches.
        connect(refresh, &QTimer::timeout, this, [this] {
            CBaseHpfTablePanel* body = m_pHost->panel();
            body->refreshRowCount();
            for (int i = 0; i < body->columnCount(); ++i) {
                body->columnAt(i)->update();
            }
        });
        refresh->start(100);
        // Started last, because feed() uses the colours and the filled model from its first round
        // on.
        m_feeder = std::thread([this] { feed(); });
    }

    ~CTableBodyPage() override
    {
        // The flag has to be set before the join, or feed() would never end. The join must happen
        // here: destroying a joinable std::thread terminates the program, and the thread still
        // uses m_model. It can wait for one sleep of 40 ms.
        m_bStop = true;
        m_feeder.join();
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        // Each call prints the three colours again, as a side effect of asking for the cells.
        printColor("selected", "clr_table_background_selected");
        printColor("selected_no_focus", "clr_table_background_selected_no_focus");
        printColor("hover", "clr_table_hover_background");
        QVector<GalleryCell> cells;
        const CBaseTableHeader* header = m_pHost->header();
        const CBaseHpfTablePanel* panel = m_pHost->panel();
        cells.append({QStringLiteral("header"), QRect(header->mapTo(this, QPoint(0, 0)), header->size())});
        for (int position = 0; position < header->cellCount(); ++position) {
            const QWidget* cell = header->cellAt(position);
            cells.append({QStringLiteral("hcell%1").arg(position), QRect(cell->mapTo(this, QPoint(0, 0)), cell->size())});
        }
        cells.append({QStringLiteral("body"), QRect(panel->mapTo(this, QPoint(0, 0)), panel->size())});
        // The fed columns (last, change, volume) over the first visible rows.
        const IBaseTablePanelColumn* last = panel->columnAt(2);
        const IBaseTablePanelColumn* volume = panel->columnAt(4);
        const QPoint fedTopLeft = last->mapTo(this, QPoint(0, 0));
        const QPoint fedRight = volume->mapTo(this, QPoint(volume->width(), 0));
        // This QRect constructor takes the bottom right corner as part of the rectangle, hence the
        // -1 on the right edge. Vertically nothing is subtracted, so the height comes to 421.
        cells.append({QStringLiteral("fed"), QRect(fedTopLeft, QPoint(fedRight.x() - 1, fedTopLeft.y() + 20 * 21))});
        // Row 5 in the first data column.
        const IBaseTablePanelColumn* first = panel->columnAt(0);
        // rowRect is in the column's own coordinates, so its corner is mapped to the page while
        // its size is used as it is.
        cells.append({QStringLiteral("row5"), QRect(first->mapTo(this, first->rowRect(5).topLeft()), first->rowRect(5).size())});
        return cells;
    }

private:
    // The result depends only on i, tick and the fixed colours, which lets both the constructor
    // and the feeder thread call it.
    HpfRowPtr makeRow(int i, int tick) const
    {
        // The remainder is 0 to 40, so change lies between -20 and 20. Row 1 at tick 0 gives 37 -
        // 20 = 17: the change shows 0.17, the price 10 + 0.05 + 0.17 = 10.22, in the rise colour.
        const int change = ((i * 37 + tick * 11) % 41) - 20;
        const double lastPrice = 10.0 + i * 0.05 + change * 0.01;
        const QColor& color = change > 0 ? m_rise : (change < 0 ? m_fall : m_plain);
        // The key comes from i alone, padded to four digits (row 7 is k0007), so every later
        // version of a row carries the same key.
        return test::BodyRow::make(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')),
                                   {QStringLiteral("%1").arg(600000 + i), QStringLiteral("样例股票%1").arg(i),
                                    QString::number(lastPrice, 'f', 2), QString::number(change * 0.01, 'f', 2),
                                    QString::number(100000 + ((i * 7919 + tick * 104729) % 900000))},
                                   color);
    }

    // A feeder thread: the first rows tick in turn, a few random rows besides.
    void feed()
    {
        // The fixed seed gives the same sequence of random rows in every run.
        std::mt19937 random(7);
        int tick = 0;
        while (!m_bStop) {
            ++tick;
            for (int j = 0; j < 6; ++j) {
                // Tick 1 updates rows 6 to 11, and tick 6 wraps round with 36 to 39, 0 and 1. All
                // 40 rows are passed in about seven ticks, under 0.3 seconds.
                const int row = (tick * 6 + j) % kFedRows;
                m_model.updateRow(makeRow(row, tick));
            }
            // This may hit a row updated just above; with the same tick it only writes the same
            // values again.
            m_model.updateRow(makeRow(static_cast<int>(random() % kRows), tick));
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }

    test::BodyModel m_model;
    CLoggingBodyHost* m_pHost = nullptr;
    QColor m_rise;
    QColor m_fall;
    QColor m_plain;
    // Written by the GUI thread and read by the feeder, so it has to be atomic.
    std::atomic<bool> m_bStop{false};
    std::thread m_feeder;
};

}  // namespace

IGalleryPage* createTableBodyPage()
{
    return new CTableBodyPage;
}

}  // namespace norva::gallery
