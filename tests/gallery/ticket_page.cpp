// Page "ticket": logs the fixture user in through the facade against the stand-ins of a
// configuration given as NORVA_GALLERY_CONFIG, then shows the real ticket panel with a futures, a
// stock and an MT5 page, the stock page current. A code typed into the stock page's entry
// subscribes its quotes. For the end-to-end script it prints "login <status>", the entry's cell and
// "ticket ready", and every change of the stock page's last price and change as
// "last <price> <change> <colour of 274> <colour of 279> <price cell>".
#include <QTimer>

#include <cstdio>

#include "bussiness/bussiness_center.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "gallery/gallery_login.h"
#include "gallery/gallery_pages.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;
namespace op = pylon::ui::order_param;
using pylon::ui::COrderParamPage;
using pylon::ui::COrderParamPanel;


// Prints screen coordinates, so the widget must already be laid out and in its final place when
// this is called.
void printCell(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("cell %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
}

// The map that addInfoRow fills is dropped on return; printLast later finds the same widgets
// through getInfoValue by their ids.
void addCommonRows(COrderParamPage* page, const QString& codeCaption)
{
    page->addCodeRow(codeCaption, op::kCode, true);
    QMap<int, CSimpleTextWidget*> infos;
    page->addInfoRow(infos, {op::kName, op::kLastPrice, op::kChange}, true);
}

void addSides(COrderParamPage* page, bool reverse)
{
    QList<CPushButton*> sides;
    page->addButtonRow(sides, QString(),
                       {{op::kBuy, {QStringLiteral("买入"), QStringLiteral("bg_button_blue")}},
                        {op::kSell, {QStringLiteral("卖出"), QStringLiteral("bg_button_orange")}}},
                       10, true, reverse);
    // Both callers add their other rows before they call addSides, so the page is complete when
    // its rows are chosen for a buy.
    page->showRowsForOrderType(op::kBuy);
}

// The constructor starts the login and the watch timer; the login callback builds the panel, and
// from then on the timer reports changes on the stock page. Everything after the login hangs on
// m_pPanel and m_pStock being set.
class CTicketPage : public CBaseWidget, public IGalleryPage
{
public:
    CTicketPage() : CBaseWidget(QStringLiteral("gallery_ticket"), false)
    {
        paintGalleryBackground(this, QSize(420, 760));
        startGalleryServices();
        loginFixtureUser(this, [this] {
            // Keeps the panel from being built twice should the callback run more than once.
            if (m_pPanel == nullptr) {
                buildPanel();
            }
        });
        // Starts before there is a panel; printLast returns at once until m_pStock is set.
        auto* watch = new QTimer(this);
        QObject::connect(watch, &QTimer::timeout, this, [this] { printLast(); });
        watch->start(100);
    }

    QWidget* widget() override { return this; }
    // Left empty because this page prints its cells itself, in screen coordinates, once the panel
    // is up.
    QVector<GalleryCell> cells() const override { return {}; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // A typed code is consumed here only when there is a panel with a current page; otherwise
        // the message goes to the base class. The subscription follows the current page, whichever
        // tab that is, and takes the instrument from the page, while text is only printed.
        if (code == msg::MsgCodeTyped && m_pPanel != nullptr && m_pPanel->currentPage() != nullptr) {
            COrderParamPage* page = m_pPanel->currentPage();
            page->subscribeQuote(page->getCurrentInstrument());
            std::printf("code %s\n", qPrintable(text));
            std::fflush(stdout);
            return true;
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    void buildPanel()
    {
        m_pPanel = new COrderParamPanel(this, true);
        m_pPanel->setGeometry(10, 10, 400, 740);

        COrderParamPage* futures = m_pPanel->addTabPage(QStringLiteral("期货"), op::kTicketPage, QString(), QString());
        addCommonRows(futures, QStringLiteral("代码"));
        // The cast gives null for any other widget class, and the result is used at once, so this
        // row has to hold a COrderTypeComboBox. The stock page's addComboRow below is cast to
        // CComboBox instead.
        auto* type = qobject_cast<COrderTypeComboBox*>(futures->addOrderTypeRow(QStringLiteral("类型"), op::kOrderType, true));
        type->resetGroups();
        type->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
        // The futures price has a negative lower limit, while the stock price below starts at 0.
        futures->addRealParamCellRow(QStringLiteral("价格"), op::kPrice, QString(), -10000000, 10000000, 0.01, nullptr, 6, true);
        futures->addParamCellRow(QStringLiteral("数量"), op::kQuantity, QString(), 1, 100000, 1, nullptr, 2, true);
        addSides(futures, false);

        // Set before the page has its rows. The watch timer runs on this same thread, so printLast
        // sees the page only after control is back in the event loop, with the rows added.
        m_pStock = m_pPanel->addTabPage(QStringLiteral("股票"), 294, QString(), QString());
        addCommonRows(m_pStock, QStringLiteral("代码"));
        auto* stockType = qobject_cast<CComboBox*>(m_pStock->addComboRow(QStringLiteral("类型"), op::kOrderType, true));
        stockType->addItem(QStringLiteral("增强限价盘"), 4);
        // Kept as a member because printLast puts the text of this entry at the end of its line.
        m_pPrice = m_pStock->addRealParamCellRow(QStringLiteral("价格"), op::kPrice, QString(), 0, 10000000, 0.001,
                                                 nullptr, 6, true);
        m_pStock->addParamCellRow(QStringLiteral("数量"), op::kQuantity, QString(), 1, 100000000, 100, nullptr, 2, true);
        addSides(m_pStock, false);

        COrderParamPage* mt5 = m_pPanel->addTabPage(QStringLiteral("外汇"), 295, QString(), QString());
        addCommonRows(mt5, QStringLiteral("品种"));
        mt5->addRealParamCellRow(QStringLiteral("交易量"), op::kMt5Volume, QString(), 0, 1000000, 0.1, nullptr, 6, true);
        QMap<int, CLabel*> labels;
        mt5->addQuoteLabelRow(labels, {op::kMt5Bid, op::kMt5Ask}, QStringLiteral("fnt_16"), true);
        QList<CPushButton*> trade;
        mt5->addButtonRow(trade, QString(), {{op::kMt5Trade, {QStringLiteral("交易"), QString()}}}, 0, true, false);
        // This page has a single trade button and does not go through addSides, so it chooses its
        // visible rows itself.
        mt5->showRowsForOrderType(op::kMt5Trade);

        m_pPanel->show();
        // Index 1 is the stock page because it is added second; a change in the order of the
        // addTabPage calls has to be followed here.
        m_pPanel->tabControl()->setCurrentIndex(1);
        // The delay lets the layout settle before screen coordinates are taken. The cell is
        // printed ahead of "ticket ready", so a script that waits for that line already has the
        // position.
        QTimer::singleShot(300, this, [this] {
            printCell("stock_code", m_pStock->codeEntry()->lineEdit());
            std::printf("ticket ready\n");
            std::fflush(stdout);
        });
    }

    // Polls the widgets instead of following quotes: it builds the whole line every 100 ms and
    // prints it only when it differs from the last one. A price that moves and returns between two
    // polls leaves no trace.
    void printLast()
    {
        if (m_pStock == nullptr) {
            return;
        }
        const CSimpleTextWidget* last = m_pStock->getInfoValue(op::kLastPrice);
        const CSimpleTextWidget* change = m_pStock->getInfoValue(op::kChange);
        // An empty price or change is written as "-", so these two fields are still there when the
        // line is split at spaces. Passing all five values in one arg call means a percent sign in
        // one value is not taken for a placeholder by the next.
        const QString line = QStringLiteral("last %1 %2 %3 %4 %5")
                                 .arg(last->text().isEmpty() ? QStringLiteral("-") : last->text(),
                                      change->text().isEmpty() ? QStringLiteral("-") : change->text(),
                                      last->currentColorKey(), change->currentColorKey(), m_pPrice->text());
        // m_strLast starts empty and the line always begins with "last", so the first poll after
        // the panel is built always prints.
        if (line != m_strLast) {
            m_strLast = line;
            std::printf("%s\n", qPrintable(line));
            // The cells are printed again with each change, but only while the row can be seen;
            // with another tab in front, the "last" line still appears without them.
            if (m_pStock->getParamRow(op::kLastPrice)->isVisible()) {
                printCell("stock_last", last);
                printCell("stock_change", change);
            }
            std::fflush(stdout);
        }
    }

    // Null until the login has succeeded in calling buildPanel, and so also the sign that the
    // panel exists.
    COrderParamPanel* m_pPanel = nullptr;
    COrderParamPage* m_pStock = nullptr;
    CParameterCell* m_pPrice = nullptr;
    QString m_strLast;
};

}  // namespace

IGalleryPage* createTicketPage()
{
    return new CTicketPage;
}

}  // namespace norva::gallery
