#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

#include "application/application.h"
#include "application/program_exit.h"
#include "application/qt_messages.h"
#include "bussiness/service_factory.h"
#include "core/UiCore/DockSystem/layout_tree.h"
#include "core/UiCore/Skin/ui_startup.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "platform/idle_time.h"
#include "platform/installer.h"
#include "platform/private_files.h"
#include "platform/process_signals.h"
#include "ui/common/h5helper.h"
#include "ui/uiComponent/smartKeyboard/key_board_assistant.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiDialog/account_login/open_mt5_account_widget.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/exemption_dlg/agreement_dialogs.h"
#include "ui/uiDialog/exemption_dlg/exemption_registration.h"
#include "ui/uiDialog/exemption_dlg/stock_us_identify_dlg.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_page_registration.h"
#include "ui/uiDialog/settings/settings_registration.h"
#include "ui/uiDialog/settings/upgrade_page.h"
#include "ui/uiDialog/web/web_popup_owner.h"
#include "ui/uiMain/main_tool_bar.h"
#include "ui/uiMain/main_ui_registration.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group_window.h"
#include "ui/uiMain/saved_file_notices.h"
#include "ui/uiMain/ui_manager.h"
#include "ui/uiPannel/newsInfo/news_info_widget.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/outline/panel_quote_outline.h"
#include "ui/uiPannel/quote/quotewidget.h"
#include "ui/uiPannel/report/report_page_obj.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"
#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"
#include "ui/uiPannel/trade/mt5/mt5_mask_panel.h"
#include "ui/uiPannel/trade/mt5/mt5_panel.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace {

using namespace norva::pylon;

void registerStartRoutine()
{
    main::startRoutineHooks().createLoginDialog = [] { return new ui::CLoginDialog(nullptr); };
    ui::registerMainUi();
    ui::registerSavedFileNotices();
    // The agreement pages and the set-password page the main window runs.
    ui::registerLoginPages();
    // The idle lock, the notices dialog and the due-diligence question.
    ui::registerExemptionDialogs();
    // The settings dialog (page kind 1) and the main menu beside the side bar's "设置".
    ui::registerSettingsPages();
    // The version update page the main window makes when it is built.
    ui::registerUpgradePages();
    // The card a panel-group window lays over itself for a user without a forex account.
    ui::CPanelGroupWindow::setOpenAccountPromptMaker(
        [](int id, QWidget* parent) { return new ui::COpenMt5AccountWidget(id, parent); });
    // The instrument search: the tool bar's code entry and the keyboard assistant typed codes open.
    ui::setCodeLineEditMaker(&ui::makeToolBarCodeEntry);
    ui::CPanelGroupWindow::setKeyboardAssistantOpener(&ui::CKeyBoardAssistant::open);
    ui::CPanelGroupWindow::setKeyboardAssistantControls(&ui::CKeyBoardAssistant::hideUnlessFocused,
                                                        &ui::CKeyBoardAssistant::retranslateInstance);
    // The broker pages' channel, the web popup serving their page and PDF requests, the news panel.
    bussiness::CServiceFactory::setH5HelperMaker([] { return std::make_shared<ui::CH5Helper>(); });
    main::startRoutineHooks().createWebPopup = [] { ui::createWebPopup(); };
    ui::registerPanelClass(QStringLiteral("news"), [](int n) { return new ui::CNewsInfoWidget(n); });
    // The trade-account login form it lays over itself for a user with a forex account.
    ui::CPanelGroupWindow::setTradeLoginFormMaker([](int id, int accountKind, QWidget* parent) {
        auto* form = new ui::CTradeAccountLoginWidget(id, accountKind, parent);
        form->setCloseButtonVisible(true);
        return form;
    });
    // The trade panel under the side bar's "交易".
    ui::registerPanelMaker(QStringLiteral("trade"),
                           [](int n, QWidget* parent) { return new ui::CPanelTrade(n, parent); });
    // The forex login form on its mask, where a layout places "mt5Mask".
    ui::registerPanelMaker(QStringLiteral("mt5Mask"),
                           [](int n, QWidget* parent) { return new ui::CMaskPanel(n, parent); });
    // The MT5 web page, where a layout places "mt5Trade" (the forex login switches to it).
    ui::registerPanelClass(QStringLiteral("mt5Trade"), [](int n) { return new ui::CMt5Panel(n); });
    // The account overview under the side bar's "我的".
    ui::registerPanelMaker(QStringLiteral("act"),
                           [](int n, QWidget* parent) { return new ui::CPanelSelf(n, parent); });
    // The quote dock under the side bar's "行情".
    ui::registerPanelMaker(QStringLiteral("quoterList"),
                           [](int n, QWidget* parent) { return new CQuoteWidget(n, parent); });
    // Its strip's disclaimer and the agreements of the US and global futures markets; each dialog
    // sends its own answer.
    CQuoteWidget::dialogs().disclaimer = [] {
        ui::CQuoteDisclaimerDlg dialog(nullptr);
        dialog.exec();
    };
    CQuoteWidget::dialogs().usQuestionnaire = [] {
        ui::CStockUsIdentifyDlg dialog(nullptr);
        dialog.exec();
    };
    CQuoteWidget::dialogs().futuresAgreement = [](const QString& html) {
        ui::CAgreementHtmlDlg dialog(nullptr);
        dialog.setFormVisible(true);
        dialog.SetHtml(html);
        dialog.exec();
    };
    // Its lists set themselves up at their first activation once the windows are up.
    ui::setQuotePanelUiReady([] { return ui::CUiManager::getInstance()->isRunning(); });
    // The logged-in futures panel of the trading widget.
    ui::registerFuturesTradePanel();
    // The logged-in stock panel.
    ui::registerStocksTradePanel();
    // The logged-in MT5 panel and the account bar's MT5 summary.
    ui::registerMt5TradePanel();
    // The trade pages set themselves up at their first activation once the windows are up.
    CCommonPage::setUiReady([] { return ui::CUiManager::getInstance()->isRunning(); });
    // The instrument page beside it.
    ui::registerPanelMaker(QStringLiteral("report"),
                           [](int n, QWidget* parent) { return new ui::CReportPageObj(n, parent); });
    // The watch-list outline tabbed beside the quote dock.
    ui::registerPanelMaker(QStringLiteral("customerCode"),
                           [](int n, QWidget* parent) { return new CPanelQuoteOutline(n, parent); });
}

}  // namespace

int main(int argc, char** argv)
{
    norva::platform::ignoreBrokenPipe();
    // Standard error carries warnings and errors only; Qt's debug lines go to the log.
    main::routeQtMessages();
    norva::platform::keepNewFilesPrivate();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The web views share one GL context, made when the first page needs it (before the
    // application, or the application makes it at once).
    uicore::deferWebEngineContext();
    // The web engine's sandbox refuses to run as root.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    main::setUiStartupHooks({[] { uicore::initFont(); }, [] { uicore::initResource(); }});
    registerStartRoutine();
    main::CApplication app(argc, argv);
    // Gone before the application: its end releases the pages' profile.
    struct WebPagesFirst
    {
        ~WebPagesFirst() { uicore::deleteLeftWebPages(); }
    } webPagesFirst;
    // The user layout file builds the dock system's layout trees, not raw XML.
    uicore::registerLayoutReader();

    // A second start has loaded nothing yet. When the holder ended while it waited, sendMessage
    // took the guard and initialised this instance, which goes on as the first.
    if (app.isRunning() && (app.sendMessage(QStringLiteral("running")) || app.isRunning())) {
        return -1;
    }
    norva::platform::watchInputEvents();
    if (!app.go()) {
        // A stop signal during the login is an ordinary end.
        return app.quitBySignal() ? 0 : -1;
    }
    main::ProgramExitActions actions;
    actions.releaseGuard = [&app] { app.releaseGuard(); };
    actions.startProgram = [] { return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); };
    actions.startInstaller = [] { return norva::platform::StartVerifiedInstaller(); };
    return main::finishEventLoop(app.exec(), actions);
}
