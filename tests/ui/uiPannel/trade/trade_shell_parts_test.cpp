// The no-account page's button, the side strip, the trading help dialog and the floating layout
// of the trading widget's side parts.

#include <QDesktopServices>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWebEngineView>

#include <functional>

#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiPannel/trade/panel_no_acc.h"
#include "ui/uiPannel/trade/shrink_list.h"
#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_help_widget.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"
#include "ui/uiPannel/trade/tradingwidget.h"
#include "ui/uiPannel/trade/trade_shell_support.h"

namespace trade_shell_test {
namespace {

using norva::pylon::ui::CPanelNoAcc;
using norva::pylon::ui::CShrinkList;
using norva::pylon::ui::CTradeHelpWidget;
using norva::pylon::ui::CTradePanelPlaceholder;
using norva::pylon::ui::CTradingWidget;
using norva::test::CRecordingHost;

// Records the addresses handed to the desktop.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Qt calls the handler by its name through the meta-object, so open must stay a slot with this
    // name. Only https addresses are caught.
    CUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Gives https addresses back to the desktop once the recorder is gone.
    ~CUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class TradeShellPartsTest : public TradeLoginTest
{
protected:
    void loadUrls()
    {
        // No test here loads the help pages; only their addresses are compared, so nothing has to
        // answer on that port.
        bussiness_test::SystemConfig config;
        config.otherUrls = {{"self_open_account", "https://open.example.hk/mt5"},
                            {"trade_help", "http://127.0.0.1:9/trade_help"},
                            {"trade_help_hk", "http://127.0.0.1:9/trade_help_hk"}};
        bussiness_test::loadSystemConfig(config);
    }
    // A trading widget of that size over one futures account, in a host of the given width; its
    // futures panel.
    CTradePanelPlaceholder* futuresPanel(CRecordingHost& host, int hostWidth, QSize size, CTradingWidget*& widget)
    {
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
        host.resize(hostWidth, size.height());
        // The host is the parent and deletes the widget, so the pointer handed back through the
        // parameter is valid only as long as the host.
        widget = new CTradingWidget(&host, &host, services());
        widget->resize(size);
        host.show();
        // Null if panel 2 is of another type, which is why callers assert on the result before
        // using it.
        return dynamic_cast<CTradePanelPlaceholder*>(widget->panel(2));
    }
};

TEST_F(TradeShellPartsTest, OpenAccountShowsTheQrCodeForStockAndFuturesAndTheAddressForForex)
{
    loadUrls();
    CUrlRecorder recorder;
    CRecordingHost host;
    auto* page = new CPanelNoAcc(&host);
    page->createUI();
    page->retranslateUi();
    host.resize(800, 600);
    host.show();
    for (int type : {2, 1}) {
        page->setAccountType(type);
        QTest::qWait(200);  // a button takes one click in 150 ms
        click(page->openAccountButton());
        // The dialog is modal, yet the click returns with it open, so the test can inspect it
        // without a nested loop.
        ASSERT_TRUE(page->qrCodeDialog()->isVisible()) << type;
        EXPECT_TRUE(page->qrCodeDialog()->isModal());
        EXPECT_EQ(page->qrCodeDialog()->size(), QSize(350, 410));
        // Hidden again so that the next visibility check tells about its own click and not about
        // an earlier one.
        page->qrCodeDialog()->hide();
    }
    EXPECT_TRUE(recorder.urls.isEmpty());
    page->setAccountType(3);
    QTest::qWait(200);
    click(page->openAccountButton());
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0], QUrl("https://open.example.hk/mt5"));
    // Type 3 takes the other branch: the address goes to the desktop and the dialog stays hidden.
    EXPECT_FALSE(page->qrCodeDialog()->isVisible());
    // The button's message climbs on to the owner.
    EXPECT_EQ(host.of(5).size(), 3u);
    EXPECT_EQ(page->cardTexts(0).value(0)->text(), "环球交易");
    EXPECT_EQ(page->cardTexts(2).value(1)->text(), "香港证监会监管,投资者赔偿资金保障");
}

TEST_F(TradeShellPartsTest, ALanguageChangeRetextsTheCardsAndTheButton)
{
    CRecordingHost host;
    auto* page = new CPanelNoAcc(&host);
    page->createUI();
    useLanguage(QStringLiteral("zh_HK"));
    // The texts are checked after an explicit retranslateUi each time, on the same page object, so
    // a second switch must overwrite what the first one wrote.
    page->retranslateUi();
    EXPECT_EQ(page->cardTexts(0).value(0)->text(), "環球交易");
    EXPECT_EQ(page->openAccountButton()->text(), "立即開戶");
    useLanguage(QStringLiteral("en_US"));
    page->retranslateUi();
    EXPECT_EQ(page->cardTexts(1).value(0)->text(), "Flexible operation");
    EXPECT_EQ(page->openAccountButton()->text(), "Open an account");
}

TEST_F(TradeShellPartsTest, ACompanyUserSeesNoOpenAccountButton)
{
    auto* user = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    // Set before createUI, so the page is built for a company user from the start.
    user->setCompany(1);
    CRecordingHost host;
    auto* page = new CPanelNoAcc(&host);
    page->createUI();
    host.show();
    // isVisibleTo looks at the button's own hidden state up to the page, so the result does not
    // depend on whether the page itself is on screen.
    EXPECT_FALSE(page->openAccountButton()->isVisibleTo(page));
    // The user item is shared by the whole process; later tests expect the ordinary user.
    user->setCompany(0);
}

TEST_F(TradeShellPartsTest, TheStripShowsOnlyWithAPartButton)
{
    CRecordingHost host;
    auto* strip = new CShrinkList(&host);
    host.show();
    // With no part button on, the strip is hidden and also gives up its width, so it takes no room
    // in the layout.
    strip->updateVisibility();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->width(), 0);
    strip->setItemVisible(1, true);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->width(), 38);
    // Item 1 is still on, so turning off another item must not hide the strip.
    strip->setItemVisible(3, false);
    EXPECT_TRUE(strip->isVisible());
    QTest::qWait(200);
    // Restoring everything turns the part buttons off, which leaves the strip empty and so hidden.
    // The request itself goes to the owner as message 5 with 314, the pair
    // LayoutMessagesPlaceTheSideParts sends to the trading widget.
    click(strip->button(CShrinkList::kRestoreAllId));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->width(), 0);
    ASSERT_EQ(host.of(5).size(), 1u);
    EXPECT_EQ(host.of(5)[0].w, 314u);
    // The chart button also asks for the MT5 chart.
    strip->setItemVisible(2, true);
    QTest::qWait(200);
    // Item 2 was the only one on, so this click also leaves the strip empty.
    click(strip->button(CShrinkList::kChartId));
    ASSERT_EQ(host.of(5000014).size(), 1u);
    EXPECT_EQ(host.of(5000014)[0].w, 1u);
    EXPECT_EQ(host.of(5000014)[0].l, 1u);
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(TradeShellPartsTest, TheHelpPageFollowsTheLanguageAndItsButtonsEndIt)
{
    loadUrls();
    EXPECT_EQ(CTradeHelpWidget::helpPageUrl(1).path(), "/trade_help_hk");
    EXPECT_EQ(CTradeHelpWidget::helpPageUrl(0).path(), "/trade_help");
    // Only language 1 has a page of its own; 0 and 2 share the default one.
    EXPECT_EQ(CTradeHelpWidget::helpPageUrl(2).path(), "/trade_help");
    bussiness_test::SystemConfig config;
    config.otherUrls = {{"trade_help", "file:///etc/passwd"}};
    bussiness_test::loadSystemConfig(config);
    // An address with the file scheme gives an empty URL. The result changes with the
    // configuration just loaded, so the address is looked up on each call.
    EXPECT_TRUE(CTradeHelpWidget::helpPageUrl(0).isEmpty());
}

// The side parts after each layout message, on the futures panel: the bar, the ticket, the strip,
// the hide button and the button bar's x.
TEST_F(TradeShellPartsTest, LayoutMessagesPlaceTheSideParts)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CRecordingHost host;
    host.resize(1200, 700);
    auto* widget = new CTradingWidget(&host, &host, services());
    widget->resize(1200, 700);
    host.show();
    auto* futures = dynamic_cast<CTradePanelPlaceholder*>(widget->panel(2));
    ASSERT_NE(futures, nullptr);
    ASSERT_EQ(widget->shownPanel(), futures);
    auto* strip = widget->sideStrip();
    const int W = widget->width();
    // Widths are read from the skin, so the expected positions follow it instead of repeating its
    // numbers.
    const int T = norva::pylon::uicore::CUIResMgr::getInstance()->size("siz_oder_param_width");
    const int A = norva::pylon::uicore::CUIResMgr::getInstance()->size("size_trade_account_bar_width");
    struct Step
    {
        const char* name;
        std::uint32_t code;
        std::uint32_t w;
        std::uint32_t l;
        bool bar;
        bool ticket;
        bool strip;
        bool stripAccount;
        bool stripTicket;
        bool hideButton;
        int buttonBarX;  // after the relayout's resize; -1: not checked
    };
    // The steps build on each other: each starts from the layout the previous one left, so their
    // order matters. The messages are sent directly, without clicking the strip, so its account
    // item stays on after 315 has brought the bar back. For the button bar, hide all at a width of
    // 1200 gives 1200 - 55 - 38 = 1107, 38 being the width of the shown strip.
    const Step steps[] = {
        {"show all", 5, 256, static_cast<std::uint32_t>(-1), true, true, false, false, false, true, W - 55 - A - T},
        {"hide all", 5, 256, 1, false, false, true, true, true, false, W - 55 - 38},
        {"strip restores all", 5, 314, 0, true, true, false, false, false, true, -1},
        {"bar hidden", 5, 300, 1, false, true, true, true, false, true, -1},
        {"strip account", 5, 315, 0, true, true, true, true, false, true, -1},
        {"ticket hidden", 5, 301, 0, true, false, true, true, true, true, -1},
        {"strip ticket", 5, 316, 0, true, true, true, true, true, true, -1},
        {"futures panel shows all", 5, 256, static_cast<std::uint32_t>(-1), true, true, false, false, false, true, -1},
        {"collapsed", 5, 295, 1, false, true, false, false, false, false, -1},
        {"expanded", 5, 295, 0, true, true, false, false, false, true, -1},
    };
    for (const Step& s : steps) {
        widget->handleMsg(s.code, s.w, s.l, QString(), nullptr);
        // The relayout finishes through posted events; positions read before this could still be
        // the old ones.
        QApplication::processEvents();
        EXPECT_EQ(widget->accountBar()->isVisibleTo(widget), s.bar) << s.name;
        EXPECT_EQ(futures->isOrderParamVisible(), s.ticket) << s.name;
        EXPECT_EQ(strip->isVisibleTo(widget), s.strip) << s.name;
        EXPECT_EQ(strip->isItemVisible(0), s.stripAccount) << s.name;
        EXPECT_EQ(strip->isItemVisible(1), s.stripTicket) << s.name;
        EXPECT_EQ(widget->hideButton()->isVisibleTo(widget), s.hideButton) << s.name;
        // Checked only where the step gives a position; -1 skips it.
        if (s.buttonBarX >= 0) {
            EXPECT_EQ(widget->buttonBar()->x(), s.buttonBarX) << s.name;
        }
    }
    // An applied futures account puts the bar beside the ticket.
    widget->handleMsg(5000012, 0, 2, QString(), nullptr);
    // Both widths are read after the message, since it may change them. A hidden strip has width
    // 0, so the formula holds with or without it.
    const int B = widget->accountBar()->width();
    const int S = strip->width();
    EXPECT_EQ(widget->accountBar()->x(), W - T - B - S);
    EXPECT_EQ(widget->buttonBar()->x(), W - T - B - S - 55);
}

// A panel whose parts need more than the widget's width keeps them: its row is as wide as they
// need and scrolls under a bar along the widget's foot, the account bar and the buttons moving
// with it; wide enough again, nothing scrolls and the parts sit where they sat.
TEST_F(TradeShellPartsTest, APanelWiderThanTheWidgetKeepsItsPartsAndItsRowScrolls)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    CRecordingHost host;
    // The host is wider than the widget, leaving room to grow it from 826 to 1200 later in the
    // test.
    host.resize(1300, 450);
    auto* widget = new CTradingWidget(&host, &host, services());
    widget->resize(826, 450);
    host.show();
    auto* futures = dynamic_cast<CTradePanelPlaceholder*>(widget->panel(2));
    ASSERT_NE(futures, nullptr);
    ASSERT_EQ(widget->shownPanel(), futures);
    auto* bar = widget->findChild<QScrollBar*>(QStringLiteral("trade_row_scroll"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisibleTo(widget));
    const int T = norva::pylon::uicore::CUIResMgr::getInstance()->size("siz_oder_param_width");
    // 136 more than the widget's 826, so the scroll bar's range runs from 0 to 136.
    const int least = 962;
    futures->setMinimumWidth(least);
    QApplication::processEvents();
    const int B = widget->accountBar()->width();
    ASSERT_TRUE(bar->isVisibleTo(widget));
    EXPECT_EQ(bar->maximum(), least - 826);
    EXPECT_EQ(bar->geometry(), QRect(0, 450 - bar->height(), 826, bar->height()));
    // The row keeps the full 962 and runs past the widget's right edge; its height shrinks by the
    // scroll bar's so that the bar covers nothing.
    EXPECT_EQ(widget->pageStack()->geometry(), QRect(0, 0, least, 450 - bar->height()));
    EXPECT_EQ(futures->width(), least);
    // Placed from the row's end at 962, not the widget's at 826, so while unscrolled the account
    // bar can lie partly or wholly out of view.
    EXPECT_EQ(widget->accountBar()->x(), least - T - B);
    EXPECT_EQ(widget->accountBar()->height(), 450 - bar->height());
    EXPECT_EQ(widget->buttonBar()->x(), least - T - B - 55);
    bar->setValue(bar->maximum());
    // QRect::right() is left + width - 1. Scrolled by 136 the row starts at -136, so its right is
    // -136 + 962 - 1 = 825, the widget's last pixel column.
    EXPECT_EQ(widget->pageStack()->geometry().right(), 826 - 1);
    // Moved left by the same 136 as the row: 962 - T - B - 136 = 826 - T - B.
    EXPECT_EQ(widget->accountBar()->x(), 826 - T - B);
    EXPECT_EQ(widget->buttonBar()->x(), 826 - T - B - 55);
    // A relayout keeps the place scrolled to.
    widget->handleMsg(5, 256, static_cast<std::uint32_t>(-1), QString(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(widget->accountBar()->x(), 826 - T - B);

    // 1200 is more than the 962 needed, so the bar goes, the row takes the full width and height
    // again and the offset must be back at 0.
    widget->resize(1200, 450);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisibleTo(widget));
    EXPECT_EQ(widget->pageStack()->geometry(), QRect(0, 0, 1200, 450));
    EXPECT_EQ(widget->accountBar()->x(), 1200 - T - B);
    EXPECT_EQ(widget->buttonBar()->x(), 1200 - T - B - 55);
}

// An order loaded for a change from a row (the panel's own 改单, or a row of another screen)
// brings the ticket at the row's end into view; a cancel leaves the row where it stands.
TEST_F(TradeShellPartsTest, AChangeFromARowScrollsTheTicketIntoView)
{
    CRecordingHost host;
    CTradingWidget* widget = nullptr;
    CTradePanelPlaceholder* futures = futuresPanel(host, 1300, QSize(826, 450), widget);
    ASSERT_NE(futures, nullptr);
    // Makes the row overflow by 136 pixels, without which there would be nothing to scroll.
    futures->setMinimumWidth(962);
    QApplication::processEvents();
    auto* bar = widget->findChild<QScrollBar*>(QStringLiteral("trade_row_scroll"));
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0);
    // Handed to onTableAction by address, so it has to live as long as the cases that capture it.
    const int row = 0;
    // Each act is stored here and run later in the loop; the captures are references to locals of
    // this test, which outlive the array's use.
    struct Case
    {
        const char* name;
        std::function<void()> act;
        bool toEnd;
    } const cases[] = {
        {"the panel's own 改单", [&] { widget->handleMsg(5, 256, static_cast<std::uint32_t>(-1), QString(), nullptr); }, true},
        {"改单 from another screen's row", [&] { widget->onTableAction(QStringLiteral("FUTURES"), const_cast<int*>(&row), 1); }, true},
        {"撤单 from another screen's row", [&] { widget->onTableAction(QStringLiteral("FUTURES"), const_cast<int*>(&row), 0); }, false},
    };
    for (const Case& c : cases) {
        // Back to the start, so that a value at the end comes from this case and not from the one
        // before.
        bar->setValue(0);
        c.act();
        QApplication::processEvents();
        // The cancel takes the same call as the change with 0 in place of 1, and must leave the
        // value at 0.
        EXPECT_EQ(bar->value(), c.toEnd ? bar->maximum() : 0) << c.name;
        if (c.toEnd) {
            // The value alone does not prove the row moved; its right edge has to meet the
            // widget's, where the ticket is.
            EXPECT_EQ(widget->pageStack()->geometry().right(), 826 - 1) << c.name;
        }
    }
}

}  // namespace
}  // namespace trade_shell_test

#include "trade_shell_parts_test.moc"
