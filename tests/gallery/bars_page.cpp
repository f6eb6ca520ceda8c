// Page "bars": the main window's tool bar, side bar (with the shipped navigation buttons) and
// status bar around an empty middle, with the main menu list opened from the settings button as
// the main window places it. The status bar works on a data center of the page's own holding two
// notices; its trading-state queries are answered at once. Every message that reaches the page is
// printed as "msg <code> <w> <l> <text>"; the notice poll's stop as "stop notice polling".
#include <QCoreApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "client_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "gallery/gallery_pages.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"
#include "ui/uiMain/main_menu_popup.h"
#include "ui/uiMain/main_side_bar.h"
#include "ui/uiMain/main_tool_bar.h"
#include "ui/uiMain/status_bar.h"

namespace norva::gallery {

namespace {

using namespace pylon::ui;
using pylon::uicore::CUIResMgr;

// Builds the page's own store: one user, "gallery", with two notices. Each notice is filed under
// the NoticeTask record type and its own id, so n1 and n2 are separate records.
std::shared_ptr<pylon::datacenter::CDataCenter> pageDataCenter()
{
    auto center = std::make_shared<pylon::datacenter::CDataCenter>();
    auto user = center->createUserData("gallery");
    center->setUserData("gallery", user);
    const char* titles[][2] = {{"n1", "系统维护通知"}, {"n2", "新股认购开始"}};
    for (const auto& [id, title] : titles) {
        auto task = std::make_shared<pylon::datacenter::NoticeTask>();
        task->set_notice_id(id);
        task->mutable_notice_title()->set_cncontent(title);
        user->setData(pylon::datacenter::recordTypeId<pylon::datacenter::NoticeTask>(), id, task);
    }
    return center;
}

// The answer the quote server gives for a market: Hong Kong trading, the US after hours.
pylon::data::IMessagePtr stateReply(const pylon::data::IMessagePtr& request)
{
    // The cast gives null for a request of another type. The response then stays empty, but a
    // carrier is still returned, so the caller gets an answer to every query.
    const auto* query = dynamic_cast<const norva::quote::QueryTradeStatusMsgReq*>(request.get());
    norva::quote::QueryTradeStatusMsgRsp response;
    // Just a query for exactly one product gets a record; none or several products give an empty
    // response.
    if (query != nullptr && query->productlist_size() == 1) {
        auto* record = response.add_data();
        record->set_productcode(query->productlist(0));
        // A query for "DIA" is answered with product code DIA and status 31, a query for any other
        // code with that code and status 3.
        record->set_status(static_cast<norva::common::ProductTradeStatus>(query->productlist(0) == "DIA" ? 31 : 3));
    }
    // The response travels as bytes inside the carrier, so the receiver has to parse data() to
    // reach the records.
    auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    carrier->set_data(response.SerializeAsString());
    return carrier;
}

// A widget and a gallery page in one: the bars are its children, so their messages can be logged
// in handleMsg, while cells() tells the script where to click. The status bar's services are
// installed before the bar is built and emptied again in the destructor.
class CBarsPage : public pylon::uicore::CBaseWidget, public IGalleryPage
{
public:
    CBarsPage() : CBaseWidget(QStringLiteral("gallery_bars"), false)
    {
        m_center = pageDataCenter();
        StatusBarServices services;
        // The lambda holds its own shared reference, so the data center lives as long as the
        // installed services, whatever happens to the page's member.
        services.dataCenter = [center = m_center] { return std::shared_ptr<pylon::datacenter::IDataCenter>(center); };
        // The reply runs inside the query call, before it returns, with a null error and true as
        // the last argument. The int argument is ignored.
        services.queryQuote = [](pylon::data::IMessagePtr request, int, pylon::proxy::CProxyQuoteClient::ReplyCallback reply) {
            reply(stateReply(request), nullptr, true);
        };
        // Hands out a null client: the page has no middle office behind it.
        services.middleOffice = [] { return std::shared_ptr<pylon::zhongtai::IZhongTaiHttpClient>(); };
        services.stopNoticePolling = [] {
            std::printf("stop notice polling\n");
            // Output to a pipe is block-buffered, so without the flush a script waiting for this
            // line could wait until the buffer fills.
            std::fflush(stdout);
        };
        setStatusBarServices(services);

        // A QWidget subclass does not paint a style sheet background by itself; this attribute
        // makes it do so.
        setAttribute(Qt::WA_StyledBackground);
        // The id selector limits the colour to the page; a rule without a selector would pass to
        // the bars as well.
        setStyleSheet(QStringLiteral("#gallery_bars{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        resize(1000, 600);
        CUIResMgr* res = CUIResMgr::getInstance();
        m_pTool = new CMainToolBar(40, false, this);
        m_pSide = new CMainSideBar(this);
        m_pSide->setFixedWidth(res->size(QStringLiteral("siz_side_bar_width")));
        const char* buttons[][2] = {{"我的", "norva_menu_self_nor"},
                                    {"行情", "norva_menu_quote_nor"},
                                    {"交易", "norva_menu_trade_nor"},
                                    {"资讯", "norva_menu_news_nor"}};
        int id = 0;
        for (const auto& [name, image] : buttons) {
            // Ids run from 0 to 3 in the order of the table, and id == 1 passes true for the quote
            // button alone.
            m_pSide->addMenuButton(QString::fromUtf8(name), id, id == 1, QString::fromLatin1(image));
            ++id;
        }
        m_pSide->retranslateUi();
        m_pStatus = new CStatusBar(this);
        m_pStatus->setFixedHeight(res->size(QStringLiteral("siz_status_bar_height")));
        // The clock's text from the start, so the row does not move under the script at the first tick.
        m_pStatus->slotTimerUpdate();

        // The tool bar and status bar share a column whose stretch takes the height between them.
        // The side bar stands beside that column and so spans the full page height.
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_pTool);
        column->addStretch(1);
        column->addWidget(m_pStatus);
        auto* row = new QHBoxLayout(this);
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_pSide);
        row->addLayout(column, 1);
    }

    // This body runs before the base class deletes the child widgets, so the status bar still
    // exists when the services are emptied.
    ~CBarsPage() override { setStatusBarServices({}); }

    QWidget* widget() override { return this; }

    // All rectangles are in page coordinates. The three bars are direct children, so geometry() is
    // enough for them; widgets nested in a bar go through inPage.
    QVector<GalleryCell> cells() const override
    {
        QVector<GalleryCell> cells = {
            {QStringLiteral("toolbar"), m_pTool->geometry()},
            {QStringLiteral("sidebar"), m_pSide->geometry()},
            {QStringLiteral("statusbar"), m_pStatus->geometry()},
            {QStringLiteral("search"), inPage(m_pTool->searchBox())},
            {QStringLiteral("close"), inPage(m_pTool->closeButton())},
            {QStringLiteral("settings"), inPage(m_pSide->settingsButton())},
            {QStringLiteral("quote"), inPage(m_pSide->menuButton(QStringLiteral("行情")))},
            {QStringLiteral("trade"), inPage(m_pSide->menuButton(QStringLiteral("交易")))},
            {QStringLiteral("dismiss"), inPage(m_pStatus->dismissButton())},
            {QStringLiteral("hk"), inPage(m_pStatus->hkLabel())},
        };
        // Where the menu opens, and its last entry.
        const QPoint at = menuPos();
        // The menu's place is computed, not read from the widget, so this cell is reported before
        // the menu has ever been opened. The quit cell appears once the menu exists.
        cells.push_back({QStringLiteral("menu"), QRect(at, QSize(kMainMenuWidth, kMainMenuHeight))});
        if (m_pMenu != nullptr) {
            if (auto* list = qobject_cast<CMainMenuList*>(m_pMenu)) {
                cells.push_back({QStringLiteral("quit"), inPage(list->entries().back())});
            }
        }
        return cells;
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // A button's release is code 4 as well; the menu's commands come without a sender.
        const bool menuCommand = code == kMsgMenuCommand && data == nullptr;
        // Printing comes before handling, so the settings and close commands are logged although
        // they are consumed below and never reach the base class.
        if (code == pylon::uicore::msg::MsgCommand || menuCommand || code == pylon::uicore::msg::MsgCodeTyped ||
            code == pylon::uicore::msg::MsgLabelClicked) {
            std::printf("msg %u %u %u %s\n", code, w, l, qPrintable(text));
            std::fflush(stdout);
        }
        if (code == pylon::uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(CMainSideBar::kSettingsId)) {
            toggleMenu();
            return true;
        }
        if (code == pylon::uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(CMainToolBar::kCloseId)) {
            return true;  // the page stays for the script
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    QRect inPage(const QWidget* widget) const
    {
        // The page must be an ancestor of the widget for mapTo. A button at (10, 8) in a bar
        // placed at (60, 560) gives (70, 568) with the button's own size; a null widget gives an
        // empty rectangle.
        return widget == nullptr ? QRect() : QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
    }

    QPoint menuPos() const
    {
        return mainMenuPopupPos(m_pSide->settingsButtonPos(), m_pSide->width(), height(), kMainMenuHeight);
    }

    // The menu is created on the first press and then kept: a press while it is visible hides it,
    // the next one shows the same widget again.
    void toggleMenu()
    {
        if (m_pMenu == nullptr) {
            m_pMenu = createMainMenuPopup(this);
        }
        if (m_pMenu->isVisible()) {
            m_pMenu->hide();
            return;
        }
        // The position is worked out at each opening, since it depends on the page's current
        // height. Raising puts the menu above the bars, which are its siblings.
        m_pMenu->move(menuPos());
        m_pMenu->raise();
        m_pMenu->show();
        m_pMenu->setFocus();
        // The lines printed here are in screen coordinates, unlike the page coordinates of
        // cells().
        const QPoint at = mapToGlobal(menuPos());
        std::printf("menu at %d %d\n", at.x(), at.y());
        if (auto* list = qobject_cast<CMainMenuList*>(m_pMenu)) {
            // With the page's origin at (100, 50) on the screen, an entry at (60, 400) in the page
            // is printed at (160, 450).
            const QRect quit = inPage(list->entries().back()).translated(mapToGlobal(QPoint(0, 0)));
            std::printf("cell quit %d %d %d %d\n", quit.x(), quit.y(), quit.width(), quit.height());
        }
        std::fflush(stdout);
    }

    std::shared_ptr<pylon::datacenter::CDataCenter> m_center;
    // The bars belong to the page through their Qt parent, so these pointers are not deleted here.
    // m_pMenu stays null until the first toggle.
    CMainToolBar* m_pTool;
    CMainSideBar* m_pSide;
    CStatusBar* m_pStatus;
    QWidget* m_pMenu = nullptr;
};

}  // namespace

IGalleryPage* createBarsPage()
{
    return new CBarsPage;
}

}  // namespace norva::gallery
