/*
 * Joins the chart, the trading widget, the watch-list outline and the instrument page into one
 * dock and passes instruments, commands, settings and login results between them. Only the chart
 * exists from the start; ensureBody makes the rest when it is first needed, and until then those
 * members are null. Instruments arrive through slotInstrumentDataChange or are picked by refresh,
 * and SetCode hands them to the pieces. A login starts in showLoginMask, which covers the dock
 * with a form, and its outcome comes back from the trade clients to slotLoginStatus.
 */
#include "ui/uiPannel/trade/trade_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_new_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_dock_parts.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"
#include "ui/uiPannel/trade/tradingwidget.h"

namespace norva::pylon::ui {

namespace {

using bussiness::EInitAccStatus;
using AccountPtr = std::shared_ptr<datacenter::CAccountData>;

constexpr int kPanelFlags = 512;
constexpr int kOutlineWidth = 252;
constexpr int kReportWidth = 340;
constexpr int kTradingMaxHeight = 450;
constexpr int kSplitHeight = 10;
constexpr int kLoginFormValue = 3;
// Marks a login as started from this dock. The handling of a forced password change and of an
// expired password acts only while tradeLoginOrigin() has this value.
constexpr int kTradeOrigin = 1;

// This group holds the message codes that handleMsg switches on.
constexpr std::uint32_t kActivation = 0;
constexpr std::uint32_t kCommand = 5;
constexpr std::uint32_t kChartCommand = 209;
constexpr std::uint32_t kLoginSent = 5000000;
constexpr std::uint32_t kFormClosed = 5000001;
constexpr std::uint32_t kTypedCode = 5000003;
constexpr std::uint32_t kSwitchView = 5000011;
constexpr std::uint32_t kVerificationCode = 5000033;

// These are second words of a message: the ones from kToggleTrading to kSessionType are read under
// kCommand, the two intraday ones under kChartCommand.
constexpr std::uint32_t kToggleTrading = 307;
constexpr std::uint32_t kToggleReport = 298;
constexpr std::uint32_t kToggleOutline = 299;
constexpr std::uint32_t kUnlock = 271;
constexpr std::uint32_t kOneClickSell = 10111;
constexpr std::uint32_t kOneClickBuy = 10112;
constexpr std::uint32_t kSessionType = 40;
constexpr std::uint32_t kIntraday = 4455;
constexpr std::uint32_t kIntradayOff = 4456;

// The same number as kUnlock, but used as an order type for showRowsForOrderType and not as a
// command.
constexpr int kUnlockRow = 271;
constexpr int kTradeRows = 272;
constexpr int kLanguageSetting = 5000005;
// The same number to which CTradeListPage::settingDataChanged reacts, so one setting recolours the
// chart and the table rows.
constexpr int kRiseColourSetting = 5000006;

// Passed to checkTradePassword to say which market's password is meant.
constexpr int kFuturesDialog = 1002;
constexpr int kSecuritiesDialog = 1003;
constexpr int kForexDialog = 1006;

const char kWarningIcon[] = "img_global_msg_dialog_warning";
const char kQuestionIcon[] = "norva_ico_jg";

// Passes a null account on as null info, so lookups can be nested without a test at each step.
std::shared_ptr<datacenter::CAccountInfo> infoOf(const AccountPtr& account)
{
    return account ? account->getAccountInfo() : nullptr;
}

// Tells which client serves a futures account: the OMS client if this is true, the other one if
// not. Null info and accounts without a futures part give false.
bool onOms(const std::shared_ptr<datacenter::CAccountInfo>& info)
{
    return info && info->has_future() && info->future().is_connect_gts();
}

// The exchange of a panel's instrument; fallback when it has none.
int exchangeOf(ILoggedInTradePanel* panel, int fallback)
{
    if (panel == nullptr) {
        return fallback;
    }
    const auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(panel->getCurrentInstrument());
    return instrument ? static_cast<int>(instrument->base().exchange()) : fallback;
}

// Used to tell this dock's login and code forms from forms elsewhere that send the same messages.
bool isOwnForm(std::uint32_t id)
{
    return id == static_cast<std::uint32_t>(CPanelTrade::kLoginFormId) ||
           id == static_cast<std::uint32_t>(CPanelTrade::kVerifyFormId);
}

// Tests for the translated phrase and for the Chinese source phrase, so a status text that does
// not follow the interface language is still recognised.
bool containsEither(const QString& text, const QString& translated, const QString& original)
{
    return text.contains(translated) || text.contains(original);
}

// The strip between the chart and the trading widget: a fill and a bottom line of the skin.
class CTradeSplitStrip : public uicore::CBaseWidget
{
public:
    explicit CTradeSplitStrip(QWidget* parent) : CBaseWidget(parent)
    {
        setObjectName(QStringLiteral("trade_split_strip"));
        setFixedHeight(kSplitHeight);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Q_UNUSED(event);
        QPainter painter(this);
        const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
        painter.fillRect(rect(), skin->color(QStringLiteral("clr_trade_split_bg")));
        // Drawn after the fill and over it: at the strip's height of 10 the line covers pixel row
        // 9.
        painter.fillRect(QRect(0, height() - 1, width(), 1), skin->color(QStringLiteral("clr_trade_split_line")));
    }
};

}  // namespace

CPanelTrade::CPanelTrade(int instanceNumber, QWidget* parent, CTradeLoginServices services)
    : ITradeDockableWidget(false, QStringLiteral("trade"), instanceNumber, kPanelFlags, parent),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("CPanelTrade"));
    // The chart is made here and not with the rest of the body, so the methods below use m_pChart
    // without a null test where they run before the body exists. makeTradeDockChart therefore has
    // to return a chart.
    m_pChart = makeTradeDockChart(this);
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    m_pChart->widget()->resize(skin->size(QStringLiteral("siz_tv_width")), skin->size(QStringLiteral("siz_tv_height")));
    if (m_services.zhongTai) {
        // Connected here and not with the login signals in dynamicCreatUI, as the answer is only a
        // warning and needs nothing of the body.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigUpdatePwdErrorRsp, this,
                &CPanelTrade::slotDealUpdatePwdRsp);
    }
}

CPanelTrade::~CPanelTrade()
{
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "~CPanelTrade") << " trade panel " << instanceNumber() << " gone";
    m_services.zhongTai.reset();
    m_services.oms.reset();
}

void CPanelTrade::ensureBody()
{
    if (!m_bBodyBuilt) {
        // Set before the build, so a call that comes back here while the pieces are being made
        // does not build a second body.
        m_bBodyBuilt = true;
        dynamicCreatUI();
    }
}

// Builds everything but the chart, once, by way of ensureBody. The mask comes first because the
// two forms are its children, and the client signals are connected near the end, when the widgets
// their slot uses are there.
void CPanelTrade::dynamicCreatUI()
{
    m_pMask = createHelpOverlay(1, QStringLiteral("img_masking_widget"), 5, 32, 5, 31, 0,
                                QStringLiteral("clr_listen_info_number"));
    m_pMask->setObjectName(QStringLiteral("trade_mask_layer"));
    m_pMask->setFixedSize(size());
    m_pMask->hide();
    auto* maskLayout = new QVBoxLayout(m_pMask);
    maskLayout->setContentsMargins(0, 0, 0, 0);

    m_pLoginForm = new CTradeAccountLoginNewWidget(kLoginFormId, kLoginFormValue, m_pMask, m_services);
    m_pLoginForm->setCloseButtonVisible(true);
    m_pVerifyForm = new CTradeVertificateWidget(kVerifyFormId, m_pMask, m_services);
    addMaskWidget(m_pLoginForm);
    addMaskWidget(m_pVerifyForm);

    m_pSplit = new CTradeSplitStrip(this);

    m_pTradingWidget = new CTradingWidget(this, this, m_services);
    m_pTradingWidget->setObjectName(QStringLiteral("tradingWidget"));
    // The tickets are as tall as the skin says: a maximum below that minimum would leave the layout
    // an empty band between the chart and the trading widget.
    const int ticketHeight = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_oder_param_fix_height"));
    m_pTradingWidget->setMinimumHeight(ticketHeight);
    // With a skin height of 300 the widget may take from 300 to 450; with one of 500 both limits
    // are 500.
    m_pTradingWidget->setMaximumHeight(std::max(kTradingMaxHeight, ticketHeight));

    auto* middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->setContentsMargins(0, 0, 0, 0);
    // The chart alone has a stretch factor, so it takes the height left over, including what the
    // trading widget gives up when it is hidden.
    middle->addWidget(m_pChart->widget(), 1);
    middle->addWidget(m_pSplit);
    middle->addWidget(m_pTradingWidget);

    auto* leftStrip = new uicore::CBaseBorderWidget(this);
    leftStrip->setMinimumWidth(1);
    leftStrip->setBorderSides(1);
    auto* rightStrip = new uicore::CBaseBorderWidget(this);
    rightStrip->setMinimumWidth(1);
    rightStrip->setBorderSides(4);

    m_pOutline = makeTradeDockOutline(this);
    m_pOutline->widget()->setFixedWidth(kOutlineWidth);
    m_pReport = makeTradeDockReport(this);
    m_pReport->widget()->setFixedWidth(kReportWidth);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pOutline->widget());
    layout->addWidget(leftStrip);
    layout->addLayout(middle, 1);
    layout->addWidget(rightStrip);
    layout->addWidget(m_pReport->widget());

    // The children's signals by name: the pieces are made by whoever registered them.
    connectBySignature(m_pChart->widget(), "sigDataChange(IMessagePtr)", this, "sigDataChange(IMessagePtr)");
    QWidget* report = m_pReport->widget();
    connectBySignature(report, "sigShowTradingPage(int)", this, "slotShowTradingPage(int)");
    connectBySignature(report, "sigDataChange(IMessagePtr)", this, "sigDataChange(IMessagePtr)");
    // The page has two signals of one name. The one with a message goes out as sigDataChange, the
    // one with a text as the separate sigDataChangePrice.
    connectBySignature(report, "sigDataChange(QString)", this, "sigDataChangePrice(QString)");
    connect(m_pTradingWidget, &CTradingWidget::sigDataChange, this, &CPanelTrade::sigDataChange);
    QWidget* outline = m_pOutline->widget();
    connectBySignature(outline, "sigShowTradingPage(int)", this, "slotShowTradingPage(int)");
    connectBySignature(outline, "sigDataChange(IMessagePtr)", this, "sigDataChange(IMessagePtr)");
    connectBySignature(outline, "sigGlobalEvent(int)", this, "sigGlobalEvent(int)");
    connectBySignature(outline, "sigTypeChange(int)", this, "sigTypeChange(int)");
    // The clients report on their own threads: queued to this panel, gone with it.
    if (m_services.zhongTai) {
        // Login and connection states share one slot, which tells them apart by the status value
        // alone.
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CPanelTrade::slotLoginStatus);
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigConnectStatus, this,
                &CPanelTrade::slotLoginStatus);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigLoginStatus, this, &CPanelTrade::slotLoginStatus);
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigConnectStatus, this, &CPanelTrade::slotLoginStatus);
    }
    setMouseTracking(true);
    // Siblings made later lie above earlier ones, so the mask, which was made first, has to be
    // lifted over the finished body to cover it.
    m_pMask->raise();
}

// Makes the widget a child of the mask and enters it in m_maskWidgets, the list that
// showMaskWidget and showLoginMask go through. A widget left out of that list would not be hidden
// when another form is shown. The cast relies on the vertical layout that dynamicCreatUI gives the
// mask.
void CPanelTrade::addMaskWidget(QWidget* widget)
{
    if (m_pMask == nullptr || widget == nullptr) {
        return;
    }
    if (widget->parentWidget() != m_pMask) {
        widget->setParent(m_pMask);
    }
    static_cast<QVBoxLayout*>(m_pMask->layout())->addWidget(widget, 0, Qt::AlignCenter);
    m_maskWidgets.append(widget);
}

// Leaves one form visible at most. A null widget or one that was not added hides them all, and the
// bare mask remains.
void CPanelTrade::showMaskWidget(QWidget* widget)
{
    if (m_pMask == nullptr) {
        return;
    }
    showHelpOverlay();
    for (QWidget* each : m_maskWidgets) {
        each->setVisible(each == widget);
    }
}

// Asks with isVisibleTo and not isVisible, so the answer stays true for an open form while the
// dock itself is hidden, for example behind another view. Status texts still reach the form in
// that case.
bool CPanelTrade::isMaskShowing(const QWidget* widget) const
{
    return m_pMask != nullptr && widget != nullptr && m_pMask->isVisibleTo(this) && widget->isVisibleTo(m_pMask);
}

// Hands the instrument to the four pieces and logs the milliseconds each step took. It does not
// store the instrument: callers set m_pInstrument beforehand, as placeOneClickOrder reads the
// market from there.
void CPanelTrade::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    const char* const function = "SetCode";
    double start = utils::GetTickCountMs();
    ensureBody();
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, function) << " dynamicCreatUI op:" << utils::GetTickCountMs() - start;
    start = utils::GetTickCountMs();
    if (m_pChart != nullptr) {
        m_pChart->SetCode(instrument);
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, function) << " Chart op:" << utils::GetTickCountMs() - start;
    start = utils::GetTickCountMs();
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->SetCode(instrument);
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, function) << " m_tradingWidget op:" << utils::GetTickCountMs() - start;
    start = utils::GetTickCountMs();
    if (m_pOutline != nullptr) {
        m_pOutline->addRecentlyViewed(instrument);
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, function) << " m_optionPanel op:" << utils::GetTickCountMs() - start;
    start = utils::GetTickCountMs();
    if (m_pReport != nullptr) {
        m_pReport->SetCode(instrument);
    }
    NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, function) << " m_pReportObj op:" << utils::GetTickCountMs() - start;
}

void CPanelTrade::slotInstrumentDataChange(data::IMessagePtr dataPtr)
{
    auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr);
    // Compares pointers, not contents: the same object sent again is dropped, which also ends the
    // round trip of an instrument this dock has already taken. Another object for the same
    // instrument is passed on.
    if (!instrument || instrument == m_pInstrument) {
        return;
    }
    // Tells refresh that there is an instrument, so it no longer looks for one to start with.
    m_bInstrumentInit = true;
    m_pInstrument = instrument;
    SetCode(std::move(instrument));
}

// Chooses a starting instrument when none has been set, then has the trading widget fetch the
// accounts. The user's own list comes first: its first code that the contract data knows is taken.
// The recently viewed list is consulted only if the user's list is empty.
void CPanelTrade::refresh()
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (!m_bInstrumentInit && center != nullptr && tradeDockUiRunning()) {
        ensureBody();
        const auto user = center->getUserData(std::string());
        if (!user) {
            // Leaves m_bInstrumentInit false, so a later refresh tries again once the user data is
            // there.
            return;
        }
        const auto contracts = center->getContractData();
        const auto codes = tradehelper::GetCustomCodeList(user, datacenter::recordTypeId<datacenter::CCustomCode>());
        if (codes.empty()) {
            QStringList recent;
            cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
            if (settings != nullptr && settings->isOpen()) {
                settings->getRecentlyView(recent);
            }
            if (!recent.isEmpty()) {
                // The group sends it back to every panel, this one included.
                const auto found = contracts ? contracts->findInstrumentByKey(recent.first().toStdString()) : nullptr;
                // The result may be null when the key is unknown. slotInstrumentDataChange ignores
                // such a message.
                emit sigDataChange(data::IMessagePtr(found));
            }
        } else {
            for (const auto& code : codes) {
                if (!code || !contracts) {
                    continue;
                }
                // Built as the exchange's enum name, an underscore and the code: an exchange named
                // SEHK with the code 123 gives "SEHK_123".
                const std::string key =
                    norva::common::ExchangeType_Name(static_cast<norva::common::ExchangeType>(code->exchange())) + "_" +
                    code->instr_code();
                if (auto found = contracts->findInstrumentByKey(key)) {
                    // Stored before SetCode, so the same object coming back through
                    // slotInstrumentDataChange is recognised and not applied twice.
                    m_pInstrument = found;
                    SetCode(std::move(found));
                    break;
                }
            }
        }
        // One completed search is enough, whether or not it found an instrument; after it the dock
        // waits for one to be sent.
        m_bInstrumentInit = true;
    }
    // Also runs when the instrument was set long ago, so each refresh renews the accounts,
    // provided the trading widget exists.
    if (m_bBodyBuilt) {
        m_pTradingWidget->fetchAllAccountData();
        m_pTradingWidget->refreshCurrentAccount();
    }
}

void CPanelTrade::onUiStarted()
{
    // A hidden dock is passed over here. It gets its body later, from its activation message or
    // from the first instrument.
    if (!isVisible()) {
        return;
    }
    ensureBody();
    // As a switch to this view activates it: the logged-in panel's first activation and its
    // pages' set-up wait for the running UI.
    setActive(true, false);
    refresh();
}

void CPanelTrade::onTimerTick(int timerId)
{
    timerTick(timerId, 0, 0);
}

// Either piece may still be missing, as ticks do not wait for the body. The two extra values go to
// the outline only.
void CPanelTrade::timerTick(int timerId, int a, int b)
{
    if (m_pOutline != nullptr) {
        m_pOutline->timerTick(timerId, a, b);
    }
    if (m_pReport != nullptr) {
        m_pReport->timerTick(timerId);
    }
}

void CPanelTrade::updateSkin(int a, int b)
{
    // The children take the new skin too: the trading widget, forms and pages reload their images.
    ITradeDockableWidget::updateSkin(a, b);
    updateSkin();
}

void CPanelTrade::updateSkin()
{
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    m_pChart->widget()->resize(skin->size(QStringLiteral("siz_tv_width")), skin->size(QStringLiteral("siz_tv_height")));
    if (m_pSplit != nullptr) {
        m_pSplit->update();
    }
}

void CPanelTrade::retranslateUi()
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->retranslateUi();
    }
    m_pChart->retranslate();
    if (m_pLoginForm != nullptr) {
        m_pLoginForm->retranslateUi();
        if (m_pTradingWidget != nullptr) {
            // Filled in again from the account bar, which is read after the trading widget has
            // retranslated itself; the order of the two steps therefore matters.
            m_pLoginForm->setAccount(m_pTradingWidget->accountBar()->getAccountTexts());
        }
    }
    if (m_pVerifyForm != nullptr) {
        m_pVerifyForm->retranslateUi();
    }
}

// Returning true ends the message here, while a break passes it on to the base class, so the
// toggles act and are still seen by the base. The meaning of w depends on the code: a command
// under kCommand and kChartCommand, a form's id under kLoginSent and kFormClosed.
bool CPanelTrade::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case kActivation:
        if (!m_bBodyBuilt && tradeDockUiRunning()) {
            ensureBody();
        }
        break;
    case kCommand:
        switch (w) {
        case kToggleTrading:
            if (m_pTradingWidget != nullptr) {
                if (m_pTradingWidget->isVisibleTo(this)) {
                    m_pTradingWidget->hide();
                } else {
                    showTradingWidget();
                }
            }
            break;
        case kToggleReport:
            if (m_pReport != nullptr) {
                toggle(m_pReport->widget());
            }
            break;
        case kToggleOutline:
            if (m_pOutline != nullptr) {
                toggle(m_pOutline->widget());
            }
            break;
        case kUnlock:
            // Without a connection a password could not be sent, so the user gets a warning in
            // place of the form, and the base class does not see the command.
            if (!isTradeChannelUp()) {
                uicore::CMessageBox::warning(this, QString(), tr("提示"), tr("交易通道未连接，请在连接成功后重试！"),
                                             uicore::CMessageBox::Ok);
                return true;
            }
            showLoginMask();
            break;
        case kOneClickSell:
        case kOneClickBuy:
            // The result of the attempt is the answer, and the base class is not asked, even if it
            // is false.
            return placeOneClickOrder(w == kOneClickSell);
        case kSessionType:
            if (m_pReport != nullptr) {
                m_pReport->setSessionType(static_cast<int>(l));
            }
            break;
        default:
            break;
        }
        break;
    case kChartCommand:
        if (w == kIntraday) {
            m_pChart->SetIntraday(static_cast<int>(l));
        } else if (w == kIntradayOff) {
            // Switching intraday off is the same chart call with type 0; with kIntraday the type
            // comes from l.
            m_pChart->SetIntraday(0);
        }
        break;
    case kLoginSent:
        // The window above takes a sent login for its own forex form's and switches to MT5.
        return isOwnForm(w);
    case kFormClosed:
        if (isOwnForm(w)) {
            // The mask is lifted and the old message wiped, so that the form does not open next
            // time with the tip of an earlier failure.
            hideHelpOverlay();
            if (m_pLoginForm != nullptr) {
                m_pLoginForm->setTipText(QString());
            }
            // Its overlay is not this panel's mask.
            return true;
        }
        break;
    case kTypedCode:
        openTypedInstrument(text);
        return true;
    case kSwitchView:
        emit sigTypeChange(static_cast<int>(l));
        return true;
    case kVerificationCode:
        sendVerificationCode(text);
        break;
    default:
        break;
    }
    return ITradeDockableWidget::handleMsg(code, w, l, std::move(text), data);
}

// Reads the widget's state relative to this dock. With isVisible a hidden dock would report each
// piece as hidden, and a toggle could then only show it.
void CPanelTrade::toggle(QWidget* widget)
{
    widget->setVisible(!widget->isVisibleTo(this));
}

void CPanelTrade::showTradingWidget()
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->show();
        m_pTradingWidget->showTradingPage();
    }
}

// The account the user sees in the account bar, looked up by the number in the second of the bar's
// texts: " 123 " is trimmed and looked up as "123". With fewer than two texts, or a number the
// data center has no info for, the data center's current account stands in. Null when there is
// neither.
std::shared_ptr<datacenter::CAccountInfo> CPanelTrade::chosenAccount() const
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr) {
        return nullptr;
    }
    if (m_pTradingWidget != nullptr) {
        const QStringList texts = m_pTradingWidget->accountBar()->getAccountTexts();
        if (texts.size() >= 2) {
            if (auto info = infoOf(center->getAccount(texts.at(1).trimmed().toStdString()))) {
                return info;
            }
        }
    }
    return infoOf(center->getCurrentAccount());
}

bool CPanelTrade::isTradeChannelUp() const
{
    // The account being unlocked is the bar's: a chosen forex account leaves the data center's
    // current (futures or stock) account in place.
    const auto info = chosenAccount();
    // A futures account served by OMS needs both connections. With OMS down the answer is false
    // even if the other client is connected; with OMS up the test below still decides. Other
    // accounts depend on that test alone.
    if (info && info->type() == "FUTURES" && onOms(info) && (!m_services.oms || !m_services.oms->IsConnected())) {
        return false;
    }
    return m_services.zhongTai && m_services.zhongTai->IsConnected();
}

// Covers the dock and asks for what the chosen account lacks: the verification code if its futures
// login is waiting for one, otherwise the password. Nothing is shown for an account that is
// unknown or already logged in. The body has to exist, since the account is read from the bar.
void CPanelTrade::showLoginMask()
{
    if (m_pTradingWidget == nullptr || m_pMask == nullptr || !m_services.dataCenter) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const QStringList texts = m_pTradingWidget->accountBar()->getAccountTexts();
    if (texts.size() < 2) {
        return;
    }
    const auto info = infoOf(center.getAccount(texts.at(1).trimmed().toStdString()));
    if (!info || info->is_login()) {
        return;
    }
    // Both forms are hidden before the mask appears, so the one left from last time does not show
    // before the choice below is made.
    for (QWidget* widget : m_maskWidgets) {
        widget->hide();
    }
    // Set before the user can send anything: the failure handlers compare this value later to see
    // that the login began here.
    setTradeLoginOrigin(kTradeOrigin);
    showHelpOverlay();
    ILoggedInTradePanel* shown = m_pTradingWidget->shownPanel();
    if (shown == nullptr) {
        return;
    }
    if (shown == m_pTradingWidget->panel(kFuturesKind)) {
        const auto futures = infoOf(center.getCurrentFutureAccount());
        // This set is why slotLoginStatus marks the account before it calls this method: an
        // account not yet in it would be asked for its password again.
        if (futures && verificationRequiredAccounts().count(futures->tradeaccountnumber()) != 0) {
            m_pVerifyForm->show();
            m_pLoginForm->hide();
            return;
        }
    }
    m_pLoginForm->setAccount(texts);
    m_pLoginForm->show();
    m_pVerifyForm->hide();
}

// The kind whose panel login statuses apply to; 0 when there is no data center or no current
// account of a known kind. Callers take 0 as having no panel to work on.
int CPanelTrade::currentKind() const
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr) {
        return 0;
    }
    // A forex account never becomes the data center's current account; the bar shows it.
    const auto chosen = chosenAccount();
    if (chosen && chosen->type() == "FOREX" && center->getCurrentFxAccount()) {
        return kForexKind;
    }
    if (center->isCurrentAccountFuture()) {
        return kFuturesKind;
    }
    if (center->isCurrentAccountStock()) {
        return kStockKind;
    }
    return center->isCurrentAccountFx() ? kForexKind : 0;
}

// Opens the fast order form for a press on the pad, or takes the step that is missing before it
// can. False means there is no data center or no account for the instrument's market. True covers
// the other outcomes, including a login form or a notice that there is no quote yet, so it does
// not mean that a form was opened.
bool CPanelTrade::placeOneClickOrder(bool sell)
{
    if (!m_services.dataCenter) {
        return false;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const int category = m_pInstrument ? static_cast<int>(m_pInstrument->proc().category_type()) : 0;
    int kind = kStockKind;
    const char* market = "STOCK";
    // Options trade on the futures account. A category that is neither of these nor forex is
    // treated as stock.
    if (category == norva::common::FUTURE || category == norva::common::OPT) {
        kind = kFuturesKind;
        market = "FUTURES";
    } else if (category == norva::common::FOREX) {
        kind = kForexKind;
        market = "FOREX";
    }
    std::vector<AccountPtr> accounts;
    center.getAccountsByType(market, accounts);
    if (accounts.empty()) {
        return false;
    }
    const bool loggedIn = kind == kFuturesKind  ? center.isCurrentFutureAccountLoggedIn()
                          : kind == kForexKind ? center.isCurrentFxAccountLoggedIn()
                                               : center.isCurrentStockAccountLoggedIn();
    if (!loggedIn) {
        // The trading widget is brought up first because showLoginMask reads the panel it shows to
        // choose between the two forms.
        showTradingWidget();
        showLoginMask();
        return true;
    }
    if (m_pTradingWidget != nullptr) {
        // Panels are made on demand, so this has to run before panel(kind) is asked for one.
        m_pTradingWidget->ensureLoggedInPanel(kind);
        if (ILoggedInTradePanel* panel = m_pTradingWidget->panel(kind)) {
            const auto ticketInstrument =
                std::dynamic_pointer_cast<norva::common::InstrumentInfo>(panel->getCurrentInstrument());
            // The price is asked for the instrument in the order ticket, which may differ from the
            // chart's. A ticket without an instrument becomes NaN too, so both cases end in the
            // same notice.
            const double shown = ticketInstrument ? m_pChart->orderPrice(sell, *ticketInstrument)
                                                  : std::numeric_limits<double>::quiet_NaN();
            // Until the half shows a price of the ticket's instrument (right after a change of
            // either, before its first quote) a press opens no form: there is no price of it the
            // trader saw.
            if (std::isnan(shown)) {
                uicore::CMessageBox::question(this, QString(), tr("提示"), tradehelper::getNoQuoteYetText(),
                                              uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
            } else {
                // Passes on the very price read above. Reading it again here could give the form a
                // newer quote than the one that was tested.
                panel->showFastOrderForm(m_pChart->orderQuantity(), sell, shown);
            }
        }
    }
    return true;
}

// Takes text of the form exchange|code: "SEHK|123" is looked up as "SEHK_123". Text with no bar or
// with two of them is ignored. The instrument is not set here but sent out, and it reaches this
// dock again through slotInstrumentDataChange.
void CPanelTrade::openTypedInstrument(const QString& text)
{
    // Empty parts are kept so that each bar counts: "SEHK|123|" gives three parts and is refused,
    // where skipping empty ones would let it pass.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (parts.size() != 2 || !m_services.dataCenter) {
        return;
    }
    const auto contracts = m_services.dataCenter->getContractData();
    QString key = text;
    key.replace(QLatin1Char('|'), QLatin1Char('_'));
    const auto found = contracts ? contracts->findInstrumentByKey(key.toStdString()) : nullptr;
    emit sigDataChange(data::IMessagePtr(found));
}

void CPanelTrade::sendVerificationCode(const QString& code)
{
    if (code.isEmpty() || !m_services.dataCenter || !m_services.dataCenter->isCurrentAccountFuture()) {
        return;
    }
    // The code has to go to the client that serves this futures account, so exactly one of the two
    // is asked. If that client is absent, the code is dropped.
    if (onOms(infoOf(m_services.dataCenter->getCurrentFutureAccount()))) {
        if (m_services.oms) {
            m_services.oms->DoSetVertificateReq(code.toStdString());
        }
    } else if (m_services.zhongTai) {
        m_services.zhongTai->DoSetVertificateReq(code.toStdString());
    }
}

void CPanelTrade::hideTradePasswordDialog()
{
    if (m_pTradingWidget != nullptr && m_pTradingWidget->tradePasswordDialog() != nullptr &&
        m_pTradingWidget->tradePasswordDialog()->isVisible()) {
        m_pTradingWidget->tradePasswordDialog()->hide();
    }
}

void CPanelTrade::showSystemWarning(const QString& heading, const QString& text)
{
    // The call takes the text before the heading, the reverse of this method's own parameters;
    // take care when editing either, as both are strings.
    uicore::CGlobalMessageDialog::showMessage(tr("系统警告"), text, heading, QString::fromLatin1(kWarningIcon), 8, -1,
                                              false, this);
}

// Works on a panel that already exists and does not make one, so a status for a market never
// opened in this dock changes nothing.
void CPanelTrade::showPanelUnlockRow(int kind)
{
    if (m_pTradingWidget != nullptr) {
        if (ILoggedInTradePanel* panel = m_pTradingWidget->panel(kind)) {
            panel->showRowsForOrderType(kUnlockRow);
        }
    }
}

// Handles each state the trade clients report. A case that returns has dealt with the status; one
// that breaks goes on to showFormTips, which puts the text on whichever form is open.
void CPanelTrade::slotLoginStatus(EInitAccStatus status, QString description)
{
    if (!m_bBodyBuilt) {
        return;
    }
    // The logged-in status is the same for all markets, so the market is taken from the chosen
    // account. Its panel is made now because the cases below look it up.
    const int kind = currentKind();
    if (kind != 0) {
        m_pTradingWidget->ensureLoggedInPanel(kind);
    }
    switch (status) {
    case bussiness::IAS_LOGGED_IN:
        onLoggedIn(kind);
        return;
    case bussiness::IAS_LOGIN_FAILED:
        // Takes the description by reference and may shorten it. If it returns false, showFormTips
        // gets the shortened text.
        if (onLoginFailed(kind, description)) {
            return;
        }
        break;
    case bussiness::IAS_FUTURE_VERIFY:
        // For another kind the status is only shown as text on an open form.
        if (kind == kFuturesKind) {
            hideTradePasswordDialog();
            // Into the set first, so that the mask shows the code form, not the password again.
            CTradeVertificateWidget::markVerificationRequired(true, m_services.dataCenter);
            showLoginMask();
            return;
        }
        break;
    // These three do not belong to an attempt made in a form, so they open a warning of their own.
    case bussiness::IAS_LINK_LOST:
    case bussiness::IAS_LOGOUT_FAILED:
    case bussiness::IAS_QUERY_FAILED:
        showSystemWarning(QString(), description);
        return;
    case bussiness::IAS_FUTURE_DROPPED:
    case bussiness::IAS_STOCK_DROPPED:
    case bussiness::IAS_FX_DROPPED:
        // The market comes from the status and not from the current kind, since a session can end
        // while another market's account is on screen. The panel is locked before the box opens,
        // so the rows are already right while the user reads it.
        showPanelUnlockRow(status == bussiness::IAS_FUTURE_DROPPED  ? kFuturesKind
                           : status == bussiness::IAS_STOCK_DROPPED ? kStockKind
                                                                    : kForexKind);
        uicore::CMessageBox::question(this, QString::fromLatin1(kQuestionIcon), tr("提示"), description,
                                      uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
        return;
    case bussiness::IAS_FUTURE_LOGGED_OUT:
    case bussiness::IAS_STOCK_LOGGED_OUT:
    case bussiness::IAS_FX_LOGGED_OUT:
        showPanelUnlockRow(status == bussiness::IAS_FUTURE_LOGGED_OUT  ? kFuturesKind
                           : status == bussiness::IAS_STOCK_LOGGED_OUT ? kStockKind
                                                                       : kForexKind);
        if (status == bussiness::IAS_FUTURE_LOGGED_OUT) {
            // Takes the mark off again, so the next unlock starts with the password form and not
            // with the code form.
            CTradeVertificateWidget::markVerificationRequired(false, m_services.dataCenter);
        }
        return;
    case bussiness::IAS_FUTURE_RESET:
    case bussiness::IAS_STOCK_RESET:
    case bussiness::IAS_FX_RESET:
        // Resets concern the rows of the list pages, which listen to the clients themselves in
        // CTradeListPage.
        return;
    default:
        break;
    }
    showFormTips(status, description);
}

// Closes the forms, unlocks the rows of the market's panel, selects its account in the bar and
// brings the panel to the front. With kind 0 only the closing is done.
void CPanelTrade::onLoggedIn(int kind)
{
    datacenter::IDataCenter& center = *m_services.dataCenter;
    hideHelpOverlay();
    m_pLoginForm->setTipText(QString());
    hideTradePasswordDialog();
    CTradeAccountBar* bar = m_pTradingWidget->accountBar();
    ILoggedInTradePanel* panel = kind != 0 ? m_pTradingWidget->panel(kind) : nullptr;
    switch (kind) {
    case kFuturesKind:
        // The status does not name an account, so the data center is asked whether this market is
        // the one logged in before the rows are unlocked. The bar's selection below does not
        // depend on the answer.
        if (center.isCurrentFutureAccountLoggedIn()) {
            if (panel != nullptr) {
                panel->showRowsForOrderType(kTradeRows);
            }
            // True is passed after a login that worked; onLoginFailed passes false when a change
            // of password is demanded.
            m_pTradingWidget->checkTradePassword(kFuturesDialog, true);
        }
        bar->selectAccountFor(2, norva::common::HKFE);
        break;
    case kStockKind:
        if (center.isCurrentStockAccountLoggedIn()) {
            if (panel != nullptr) {
                panel->showRowsForOrderType(kTradeRows);
            }
            m_pTradingWidget->checkTradePassword(kSecuritiesDialog, true);
        }
        // The panel's instrument names the exchange to select for. SEHK serves when there is no
        // panel or it has no instrument yet.
        bar->selectAccountFor(1, exchangeOf(panel, norva::common::SEHK));
        break;
    case kForexKind:
        if (center.isCurrentFxAccountLoggedIn()) {
            if (panel != nullptr) {
                // Unlike the other two markets, the forex panel itself says which rows follow a
                // login.
                panel->showRowsForOrderType(panel->loggedInOrderType());
            }
            m_pTradingWidget->checkTradePassword(kForexDialog, true);
        }
        bar->selectAccountFor(3, exchangeOf(panel, norva::common::FX));
        break;
    default:
        return;
    }
    // A panel not yet in the stack (its body is made at the first instrument) has nothing to show.
    if (panel != nullptr && m_pTradingWidget->pageStack()->indexOf(panel->widget()) >= 0) {
        m_pTradingWidget->pageStack()->setCurrentWidget(panel->widget());
    }
}

// Deals with failures that need more than a line of text. True means that nothing is left to show;
// false leaves the description, perhaps shortened, to showFormTips.
bool CPanelTrade::onLoginFailed(int kind, QString& description)
{
    // A text may carry a key before a '#': "Error.InactiveUserLogin#text" is split into that key
    // and "text". The key is cut off in each case, so it is not shown to the user, but only this
    // one changes the form.
    if (description.contains(QLatin1Char('#'))) {
        const QStringList parts = description.split(QLatin1Char('#'));
        if (parts.size() > 1) {
            const QString key = parts.at(0);
            description = parts.at(1);
            if (key == QLatin1String("Error.InactiveUserLogin") && isMaskShowing(m_pLoginForm)) {
                m_pLoginForm->setPasswordLinkMode(false);
                m_pLoginForm->setTipText(description);
                return true;
            }
        }
    }
    // Undoes the mode that an inactive-user failure may have left on the form, so it applies to
    // that failure alone.
    m_pLoginForm->setPasswordLinkMode(true);
    if (containsEither(description, tr("强制修改密码"), QStringLiteral("强制修改密码")) &&
        tradeLoginOrigin() == kTradeOrigin) {
        hideHelpOverlay();
        // The part after the first colon is the text to show: "强制修改密码:abc" leaves "abc". Without a
        // colon the whole text stays.
        const QStringList parts = description.split(QLatin1Char(':'));
        if (parts.size() > 1) {
            description = parts.at(1);
        }
        // Forex goes straight to its password dialog. The other two markets ask first, and an
        // answer of 0 is the first button, the one that agrees to the change.
        if (kind == kForexKind) {
            m_pTradingWidget->checkTradePassword(kForexDialog, false);
        } else {
            const int answer = uicore::CMessageBox::critical(this, QString::fromLatin1(kQuestionIcon), tr("提示"),
                                                             description, tr("修改"), tr("取消"), QString(), true);
            if (answer == 0 && kind == kFuturesKind) {
                m_pTradingWidget->checkTradePassword(kFuturesDialog, false);
            } else if (answer == 0 && kind == kStockKind) {
                m_pTradingWidget->checkTradePassword(kSecuritiesDialog, false);
            }
        }
        // Also true after a refusal: the user has read the text in the box, and the form is
        // closed.
        return true;
    }
    // While the password dialog is open, a failure is taken as the answer to the change made
    // there, so it gets a warning and not a tip on the login form.
    if (m_pTradingWidget->tradePasswordDialog() != nullptr && m_pTradingWidget->tradePasswordDialog()->isVisible()) {
        showSystemWarning(tr("修改期货密码失败"), description);
        return true;
    }
    return false;
}

// Puts the text on the form that is open, and on neither if the mask is down. It then offers a
// password reset if a login started from this dock failed because the password has expired.
void CPanelTrade::showFormTips(int status, const QString& description)
{
    if (isMaskShowing(m_pVerifyForm)) {
        // The code form replaces the text of a failure with its own fixed one and shows the
        // description for other states.
        if (status == bussiness::IAS_LOGIN_FAILED) {
            m_pVerifyForm->setErrorTip(tr("二次验证失败"), true);
        } else {
            m_pVerifyForm->setErrorTip(description, false);
        }
    }
    if (isMaskShowing(m_pLoginForm)) {
        m_pLoginForm->setTipText(description);
    }
    if (tradeLoginOrigin() != kTradeOrigin || status != bussiness::IAS_LOGIN_FAILED ||
        !containsEither(description, tr("密码已过期"), QStringLiteral("密码已过期"))) {
        return;
    }
    const int answer = uicore::CMessageBox::critical(this, QString::fromLatin1(kQuestionIcon), tr("提示"), description,
                                                     tr("修改"), tr("取消"), QString(), true);
    if (answer != 0) {
        return;
    }
    // Lives on the stack and has no parent, so a dock deleted while exec() runs its event loop
    // cannot delete it a second time.
    CForgetPswStocks reset(nullptr, m_services);
    reset.setAccountType(std::string());
    reset.setAccount(m_pLoginForm->getCurrentAccount());
    // exec() handles events, so the form may be gone by the time the dialog ends. The guarded
    // pointer turns null then, and the countdown is skipped.
    QPointer<CTradeAccountLoginNewWidget> form(m_pLoginForm);
    connect(&reset, &QDialog::finished, this, [form](int result) {
        // Only the result 102 starts the countdown; the dialog ending in another way leaves the
        // form as it was.
        if (result == 102 && form) {
            form->startResetCountdown();
        }
    });
    reset.exec();
}

void CPanelTrade::slotDealUpdatePwdRsp(QString error)
{
    showSystemWarning(tr("失败"), error);
}

// This slot and the four after it take the same route to onTableAction and differ only in its last
// number: 0 for this one, then 1, 2, 3 and 4. The row is passed on without being read here.
void CPanelTrade::slotTradeCancelClicked(QString type, void* row)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->onTableAction(type, row, 0);
    }
}

void CPanelTrade::slotTradeModifyClicked(QString type, void* row)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->onTableAction(type, row, 1);
    }
}

void CPanelTrade::slotHoldTradeModifyClicked(QString type, void* row)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->onTableAction(type, row, 2);
    }
}

void CPanelTrade::slotHoldTradeCancelClicked(QString type, void* row)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->onTableAction(type, row, 3);
    }
}

void CPanelTrade::slotHoldTradeAllCancelClicked(QString type, void* row)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->onTableAction(type, row, 4);
    }
}

void CPanelTrade::slotOrderHisClicked(int type)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->showOrderHistory(type);
    }
}

void CPanelTrade::slotPriceDataChange(QString qsPrice)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->setPrice(qsPrice);
    }
}

void CPanelTrade::slotSelfTradeClicked(int type)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->selectTradeMarket(type);
    }
}

// Serves the outline and the instrument page: 0 toggles the trading widget, 1 shows it, 2 shows it
// and asks for a login. Other numbers do nothing.
void CPanelTrade::slotShowTradingPage(int i)
{
    if (m_pTradingWidget == nullptr) {
        return;
    }
    switch (i) {
    case 0:
        if (m_pTradingWidget->isVisibleTo(this)) {
            m_pTradingWidget->hide();
        } else {
            showTradingWidget();
        }
        break;
    case 1:
        showTradingWidget();
        break;
    case 2:
        showTradingWidget();
        showLoginMask();
        break;
    default:
        break;
    }
}

// The trading widget, the instrument page and the outline get each setting as it comes. The chart
// has no general entry for settings, so the rise colour is translated into its own call, and a
// language change reaches it through retranslateUi.
void CPanelTrade::slotSettingDataChanged(int type, int value)
{
    if (m_pTradingWidget != nullptr) {
        m_pTradingWidget->settingDataChanged(type, value);
    }
    if (type == kRiseColourSetting) {
        m_pChart->ChangeUpColor(value, true);
    } else if (type == kLanguageSetting) {
        retranslateUi();
    }
    if (m_pReport != nullptr) {
        m_pReport->settingDataChanged(type, value);
    }
    if (m_pOutline != nullptr) {
        m_pOutline->settingDataChanged(type, value);
    }
}

void CPanelTrade::KeyChangeSLOT(int key)
{
    m_pChart->setIntervalByKey(key);
}

// Can come before the body exists; then only the chart makes its web view. slotChartReleaseWeb is
// the counterpart and makes the same test.
void CPanelTrade::slotChartCreateWeb()
{
    NLOG_DEBUG << "___________slotChartCreateWeb_________";
    m_pChart->createWeb();
    if (m_pReport != nullptr) {
        m_pReport->createWeb();
    }
}

void CPanelTrade::slotChartReleaseWeb()
{
    m_pChart->releaseWeb();
    if (m_pReport != nullptr) {
        m_pReport->releaseWeb();
    }
}

}  // namespace norva::pylon::ui
