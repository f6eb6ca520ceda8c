/*
 * Lets a trader change the trading password of a futures, securities or forex account, one market
 * at a time. setAccountType() sets the market and fills the account list, edits keep the rule
 * flags up to date through handleMsg(), and submit() reads those flags before it sends a request
 * of the market's own type. From then on one request is pending: a matching reply, the answer
 * timer, hiding the dialog or choosing a market again ends it, and replies that come when nothing
 * is pending are dropped. A successful change closes the dialog, tells the trader and logs the
 * account out if it is logged in.
 */
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "base_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace norva::pylon::ui {

namespace {

using namespace uicore::msg;

// The ids are handed to the widgets at construction and come back as w in handleMsg(), which is
// how a message is matched to its control.
constexpr std::uint32_t kAccountId = 100;
constexpr std::uint32_t kOldId = 101;
constexpr std::uint32_t kNewId = 102;
constexpr std::uint32_t kConfirmId = 103;
constexpr std::uint32_t kSubmitId = 104;
constexpr int kMainId = 105;
constexpr int kReadOnlyId = 106;

// Reply types as the clients' signals deliver them, one for each market. The reply slot drops a
// reply whose type is not the current market's.
constexpr int kFuturesReply = 108;
constexpr int kSecuritiesReply = 201;
constexpr int kForexReply = 200;

// What differs between the markets as seen by the dialog; request types and password rules are
// chosen in code instead.
struct MarketTexts
{
    int market;
    const char* title;
    const char* oldHint;
    const char* oldHeading;
    const char* newHint;
    // Caps what can be typed in all three fields, and so is the upper length bound for the markets
    // where passesRule() tests only a minimum.
    int maxLength;
    // Compared with the type of each account, both to fill the list and to decide whether a logout
    // applies.
    const char* type;
    const char* ruleText;
};

// The first row doubles as the fallback of textsOf(). The literals are only marked for translation
// here; trText() translates them when they are shown, under the same context name, so the two
// names must stay equal.
const MarketTexts kMarkets[] = {
    {CChangeTradePwdDialog::Futures, QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "修改期货交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入期货交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "原密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入8位以上，包含大小写及数字"), 16, "FUTURES",
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入8位以上，包含大小写及数字")},
    {CChangeTradePwdDialog::Securities, QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "修改证券交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入证券交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "原密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入6-12位密码"), 12, "STOCK",
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入6-12位密码")},
    {CChangeTradePwdDialog::Forex, QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "修改外汇交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入外汇交易密码"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "原密码（必须是主密码）"),
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入6-16位,含大写、小写或数字"), 16, "FOREX",
     QT_TRANSLATE_NOOP("norva::pylon::ui::CChangeTradePwdDialog", "请输入6-16位密码，包含大写或小写或数字")},
};

// An unknown market gets the futures row. The reference points into the static table, so callers
// may keep it.
const MarketTexts& textsOf(int market)
{
    for (const MarketTexts& texts : kMarkets) {
        if (texts.market == market) {
            return texts;
        }
    }
    return kMarkets[0];
}

QString trText(const char* text)
{
    return QCoreApplication::translate("norva::pylon::ui::CChangeTradePwdDialog", text);
}

// The heading starts empty; its text comes from retranslateUi() or, for the old password, from
// setAccountType().
uicore::CLabel* makeHeading(QWidget* parent)
{
    auto* heading = new uicore::CLabel(QString(), parent);
    heading->setFixedSize(240, 16);
    heading->setFontKey("fnt_14");
    heading->setColorKey("clr_default");
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return heading;
}

// Counts how many of the three ASCII kinds occur, from 0 to 3: "abc123" gives 2, "abcdef" gives 1.
// Other characters add nothing but are not refused either.
int kindsOf(const QString& text)
{
    bool upper = false;
    bool lower = false;
    bool digit = false;
    for (QChar c : text) {
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        digit = digit || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    return int(upper) + int(lower) + int(digit);
}

// The stricter form of kindsOf(): true only when all three kinds occur, so "Abcdefg1" passes and
// "abcdefg1" does not.
bool allKinds(const QString& text)
{
    bool upper = false;
    bool lower = false;
    bool digit = false;
    for (QChar c : text) {
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        digit = digit || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    return upper && lower && digit;
}

}  // namespace

// Read once, when a dialog's constructor sets its timer interval; a later change affects only
// dialogs built afterwards.
int CChangeTradePwdDialog::s_nAnswerWaitMs = CChangeTradePwdDialog::kAnswerWaitMs;

// Services passed in by the caller win; gaps are filled from the settings center. Without a center
// they may stay null, which is why each use below tests the pointer first.
CChangeTradePwdDialog::CChangeTradePwdDialog(QWidget* parent, Services services)
    : CCommonDialog(parent), m_services(std::move(services))
{
    bussiness::CBussinessCenter* center = settingsCenter();
    if (!m_services.dataCenter && center != nullptr) {
        m_services.dataCenter = center->getDataCenter();
    }
    if (!m_services.zhongTai && center != nullptr) {
        m_services.zhongTai = center->zhongTaiTradeClient();
    }
    if (!m_services.oms && center != nullptr) {
        m_services.oms = center->omsTradeClient();
    }
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(360, 410);
    m_pAnswerTimer = new QTimer(this);
    // One shot for each request: submit() starts it and setPending(false) stops it.
    m_pAnswerTimer->setSingleShot(true);
    m_pAnswerTimer->setInterval(s_nAnswerWaitMs);
    connect(m_pAnswerTimer, &QTimer::timeout, this, &CChangeTradePwdDialog::answerTimedOut);

    m_pAccountHeading = makeHeading(this);
    m_pAccounts = new uicore::CComboBox(static_cast<int>(kAccountId), this);
    m_pAccounts->setFixedSize(240, 30);
    m_pOldHeading = makeHeading(this);
    m_pOld = new CPassword_LineEdit(static_cast<int>(kOldId), this);
    m_pMain = new uicore::CRadioButton(QString(), kMainId, this);
    m_pReadOnly = new uicore::CRadioButton(QString(), kReadOnlyId, this);
    m_pMain->setChecked(true);
    m_pNewHeading = makeHeading(this);
    m_pNew = new CPassword_LineEdit(static_cast<int>(kNewId), this);
    m_pConfirm = new CPassword_LineEdit(static_cast<int>(kConfirmId), this);
    for (CPassword_LineEdit* field : {m_pOld, m_pNew, m_pConfirm}) {
        field->setFixedHeight(30);
        // 16 is the largest limit in the table; setAccountType() narrows it to the market's own,
        // 12 for securities.
        field->setMaxLength(16);
        // The style sheet selects on the text property, and Qt does not re-evaluate property
        // selectors by itself when the property changes, so the field is polished again after each
        // edit.
        connect(field, &QLineEdit::textChanged, field, [field] { repolish(field); });
    }
    for (uicore::CRadioButton* radio : {m_pMain, m_pReadOnly}) {
        radio->setImageKey(QStringLiteral("clr_default"));
        radio->setFontKey(QStringLiteral("fnt_14"));
    }
    m_pSubmit =
        new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, static_cast<int>(kSubmitId), 2, 4, 2, 4, this);
    m_pSubmit->setFixedHeight(30);
    m_pSubmit->setFontKey("fnt_14");
    m_pSubmit->setTextColorKeys("clr_default_white", "clr_default_white", "clr_default_white", "clr_text_disable_color");
    // Stays off until setAccountType() or a selection finds an account that may be edited.
    m_pSubmit->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->setContentsMargins(59, 57, 61, 30);
    m_pRadioRow = new QWidget(this);
    auto* radios = new QHBoxLayout(m_pRadioRow);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(16);
    radios->addWidget(m_pMain);
    radios->addWidget(m_pReadOnly);
    radios->addStretch(1);
    // The element type is spelled out because the widgets are of different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pAccountHeading, m_pAccounts, m_pOldHeading, m_pOld,
                                                           m_pRadioRow, m_pNewHeading, m_pNew, m_pConfirm, m_pSubmit}) {
        layout->addWidget(widget);
    }
    applyEditStyle();
    retranslateUi();

    // Once: a selection change of the list, whatever market it shows.
    connect(m_pAccounts, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { onAccountSelected(); });
    // activated also fires when the user picks the row that is already current, where
    // currentIndexChanged stays silent, so the account's status is read again in that case too.
    connect(m_pAccounts, qOverload<int>(&QComboBox::activated), this, [this] { onAccountSelected(); });
    // Both clients report to the same slot, which sorts the replies by type and account. The
    // connections are made here, after the gaps in the services were filled.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigChangeTradePwdRsp, this,
                &CChangeTradePwdDialog::slotDealChangeTradePwdRsp);
    }
    if (m_services.oms) {
        connect(m_services.oms.get(), &oms::COmsTrdClient::sigChangeTradePwdRsp, this,
                &CChangeTradePwdDialog::slotDealChangeTradePwdRsp);
    }
}

// Futures needs 8 characters with all three kinds, securities 6 to 12 of any kind, forex 6 with at
// least two kinds. So "abc123" passes for securities and forex but fails for futures. Spaces are
// not looked at here; checkPwdRule() handles them before calling this.
bool CChangeTradePwdDialog::passesRule(int market, const QString& text)
{
    switch (market) {
    case Futures:
        return text.size() >= 8 && allKinds(text);
    case Securities:
        return text.size() >= 6 && text.size() <= 12;
    default:
        return text.size() >= 6 && kindsOf(text) >= 2;
    }
}

// Skin 1 takes the text color from the resource manager; any other skin, or no user configuration,
// gets the fixed gray. updateSkin() calls this again because the color is baked into the style
// string.
void CChangeTradePwdDialog::applyEditStyle()
{
    const cfg::CUserConfigureItem* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    const QString color = users != nullptr && users->getSkin() == 1
                              ? uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_default")).name()
                              : QStringLiteral("rgb(204,204,204)");
    const QString style = QStringLiteral(
                              "QLineEdit{background:transparent;padding:0px;border-radius:0px;"
                              "border:1px solid rgb(67,83,101);background-repeat:no-repeat;"
                              "background-position:center left;color:%1;}"
                              "QLineEdit[text=\"\"]:focus{color:rgb(146,146,158);}")
                              .arg(color);
    for (CPassword_LineEdit* field : {m_pOld, m_pNew, m_pConfirm}) {
        field->setStyleSheet(style);
    }
}

// Switches the dialog to a market and rebuilds the list from the data center. A request still
// pending is given up first, since its reply would be judged against the new market.
void CChangeTradePwdDialog::setAccountType(int market)
{
    m_nMarket = market;
    setPending(false);
    {
        // clear() changes the current index, which would otherwise run onAccountSelected() in the
        // middle of the rebuild.
        const QSignalBlocker blocker(m_pAccounts);
        m_pAccounts->clear();
    }
    const MarketTexts& texts = textsOf(market);
    setTitle(trText(texts.title));
    m_pOld->setPlaceholderText(trText(texts.oldHint));
    m_pOldHeading->setText(trText(texts.oldHeading));
    m_pRadioRow->setVisible(market == Forex);
    m_pNew->setPlaceholderText(trText(texts.newHint));
    for (CPassword_LineEdit* field : {m_pOld, m_pNew, m_pConfirm}) {
        field->setMaxLength(texts.maxLength);
    }

    std::vector<datacenter::AccountPtr> accounts;
    datacenter::AccountPtr current;
    if (m_services.dataCenter) {
        m_services.dataCenter->getTradeAccounts(accounts);
        current = market == Futures      ? m_services.dataCenter->getCurrentFutureAccount()
                  : market == Securities ? m_services.dataCenter->getCurrentStockAccount()
                                         : m_services.dataCenter->getCurrentFxAccount();
    }
    const auto currentInfo = current ? current->getAccountInfo() : nullptr;
    // Signals stay blocked while the list is filled, because QComboBox selects the first row added
    // by itself. onAccountSelected() therefore does not run here, and the enabled state has to be
    // set by hand below.
    const QSignalBlocker blocker(m_pAccounts);
    bool selected = false;
    for (const auto& account : accounts) {
        const auto info = account ? account->getAccountInfo() : nullptr;
        if (!info || info->type() != texts.type) {
            continue;
        }
        const QString number = QString::fromStdString(info->tradeaccountnumber());
        // The bare account number is stored as the row's data; later steps read it from there and
        // not from the visible text.
        m_pAccounts->addItem(tradehelper::getAccTypeText(info->tradeaccounttype()) + QStringLiteral("  ") + number +
                                 QStringLiteral("  ") + tradehelper::getAccStatusText(info->status()),
                             number);
        if (currentInfo && currentInfo->tradeaccountnumber() == info->tradeaccountnumber()) {
            // The row just added is the last one: with three rows in the list its index is 2.
            m_pAccounts->setCurrentIndex(m_pAccounts->count() - 1);
            setInputDisabled(info->status() == "STOP");
            selected = true;
        }
    }
    if (m_pAccounts->count() == 0) {
        // Nothing to change: the button follows the empty list, not the last opening.
        setInputDisabled(true);
    } else if (!selected) {
        // Undoes the automatic selection of the first row, so that the trader picks an account
        // knowingly. The button stays off until then.
        m_pAccounts->setCurrentIndex(-1);
        m_pSubmit->setEnabled(false);
    }
}

// Without a selected row the data is empty and the controls keep their state. Otherwise an account
// with status "STOP" locks the inputs and any other status unlocks them.
void CChangeTradePwdDialog::onAccountSelected()
{
    const QString number = m_pAccounts->currentData().toString();
    if (number.isEmpty()) {
        return;
    }
    const auto info = accountOf(number);
    setInputDisabled(info && info->status() == "STOP");
}

// The account list is left out on purpose of this lock, so another account can still be chosen
// when the current one is stopped.
void CChangeTradePwdDialog::setInputDisabled(bool disabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pOld, m_pNew, m_pConfirm, m_pSubmit}) {
        widget->setEnabled(!disabled);
    }
}

// Asks the data center on each call instead of keeping the object from the time the list was
// filled. Returns null for an empty number, an unknown account or no data center.
std::shared_ptr<datacenter::CAccountInfo> CChangeTradePwdDialog::accountOf(const QString& number) const
{
    if (!m_services.dataCenter || number.isEmpty()) {
        return nullptr;
    }
    const auto account = m_services.dataCenter->getAccount(number.toStdString());
    return account ? account->getAccountInfo() : nullptr;
}

// Tests one new-password field, but a space in the old password fails it too. m_bSpace remembers
// whether a space was the cause, and submit() uses it to pick the tip. An empty field skips the
// space test and then fails on length.
bool CChangeTradePwdDialog::checkPwdRule(CPassword_LineEdit* field)
{
    if (!m_pOld->text().isEmpty()) {
        m_bSpace = m_pOld->text().contains(QLatin1Char(' '));
        if (m_bSpace) {
            return false;
        }
    }
    if (!field->text().isEmpty()) {
        m_bSpace = field->text().contains(QLatin1Char(' '));
        if (m_bSpace) {
            return false;
        }
    }
    return passesRule(m_nMarket, field->text());
}

// m_sLastTip keeps the text shown; submit() clears it first, so afterwards it holds the tip of
// that attempt or nothing.
void CChangeTradePwdDialog::tip(QWidget* field, const QString& text)
{
    m_sLastTip = text;
    showInputTip(field, text);
}

// The checks run from the old password to the confirmation and stop at the first failure, so one
// tip shows at a time. Nothing is sent until all of them pass.
void CChangeTradePwdDialog::submit()
{
    m_sLastTip.clear();
    const MarketTexts& texts = textsOf(m_nMarket);
    if (m_pOld->text().isEmpty()) {
        tip(m_pOld, trText(texts.oldHint));
        return;
    }
    if (m_pNew->text().isEmpty()) {
        tip(m_pNew, tr("请输入密码"));
        return;
    }
    if (m_pConfirm->text().isEmpty()) {
        tip(m_pConfirm, tr("请再次输入密码"));
        return;
    }
    // This flag and the two rule flags were computed in handleMsg() at the last edit of the new
    // fields; they are not computed again here.
    if (!m_bSame) {
        tip(m_pConfirm, tr("两次新登录密码输入不一致"));
        return;
    }
    if (!m_bNewRule || !m_bConfirmRule) {
        tip(m_pConfirm, m_bSpace ? tr("密码中不能包含空格") : trText(texts.ruleText));
        return;
    }
    // Only forex refuses a new password equal to the old one on the client side.
    if (m_nMarket == Forex && m_pNew->text() == m_pOld->text()) {
        tip(m_pConfirm, tr("新旧登录密码不能相同"));
        return;
    }
    const QString number = m_pAccounts->currentData().toString();
    const auto info = accountOf(number);
    if (number.isEmpty() || !info) {
        NLOG_WARN << "trade password change without a selected account";
        return;
    }
    const std::string account = number.toStdString();
    if (m_nMarket == Futures) {
        auto request = std::make_shared<norva::trade_gateway::ModPassWordReq>();
        request->set_session_id(1);
        request->set_account(account);
        request->set_old_pwd(m_pOld->text().toStdString());
        request->set_new_pwd(m_pNew->text().toStdString());
        // The selected account's own gateway, as its logout goes.
        if (info->future().is_connect_gts()) {
            if (m_services.oms) {
                m_services.oms->DoChangeTradePwdReq(request);
            }
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoChangeTradePwdReq(request);
        }
    } else if (m_nMarket == Securities) {
        auto request = std::make_shared<norva::ayers_gateway::ChangePasswordReq>();
        request->set_client_acc_code(account);
        request->set_old_pwd(m_pOld->text().toStdString());
        request->set_new_pwd(m_pNew->text().toStdString());
        if (m_services.zhongTai) {
            m_services.zhongTai->DoStockChangeTradePwdReq(request);
        }
    } else {
        // 0 is the main password, 1 the read-only one. The kind is kept in a member because the
        // success text needs it when the reply comes, and the radio buttons may have moved by
        // then.
        m_nForexKind = m_pMain->isChecked() ? 0 : 1;
        auto request = std::make_shared<norva::mt5::ChangePasswordReq>();
        request->set_client_acc_code(account);
        request->set_password_type(static_cast<norva::mt5::EnUsersPasswords>(m_nForexKind));
        request->set_old_password(m_pOld->text().toStdString());
        request->set_new_password(m_pNew->text().toStdString());
        if (m_services.zhongTai) {
            m_services.zhongTai->DoChangePsw(request, false);
        }
    }
    NLOG_INFO << "trade password change sent, market " << m_nMarket << " account " << account;
    // Replies are matched against this copy, not against the list, whose selection can change
    // while the answer is awaited.
    m_sSentAccount = number;
    m_bPending = true;
    m_pAnswerTimer->start();
    m_pSubmit->startCountdown(3);
}

// Clearing the state also stops the timer, so a finished or abandoned request cannot report a
// time-out later. Starting the timer is left to submit().
void CChangeTradePwdDialog::setPending(bool pending)
{
    m_bPending = pending;
    if (!pending) {
        m_pAnswerTimer->stop();
    }
}

void CChangeTradePwdDialog::tellTimedOut()
{
    // The gateway may still have made the change: the trader is told the result is unknown.
    const QString text = m_nMarket == Futures      ? tr("修改期货交易密码超时，结果未知，请稍后确认")
                         : m_nMarket == Securities ? tr("修改证券交易密码超时，结果未知，请稍后确认")
                                                   : tr("修改外汇交易密码超时，结果未知，请稍后确认");
    uicore::CMessageBox::information(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok);
}

// The pending state is dropped before the trader is told, so a reply that arrives after this point
// is ignored.
void CChangeTradePwdDialog::answerTimedOut()
{
    if (!m_bPending) {
        return;
    }
    NLOG_WARN << "trade password change unanswered, market " << m_nMarket;
    setPending(false);
    tellTimedOut();
}

// Must be called before the dialog is built, as the interval is copied in the constructor.
void CChangeTradePwdDialog::setAnswerWaitForTests(int ms)
{
    s_nAnswerWaitMs = ms;
}

// Does nothing if the account is not logged in or is of another market's type. Futures accounts
// choose their client by the same is_connect_gts() test as in submit(), so the logout goes the way
// the change went.
void CChangeTradePwdDialog::logout(const datacenter::CAccountInfo& account)
{
    if (!account.is_login() || account.type() != textsOf(m_nMarket).type) {
        return;
    }
    if (m_nMarket == Futures) {
        if (account.future().is_connect_gts()) {
            if (m_services.oms) {
                m_services.oms->DoLogoutReq();
            }
        } else if (m_services.zhongTai) {
            m_services.zhongTai->DoLogoutReq();
        }
    } else if (m_services.zhongTai) {
        if (m_nMarket == Securities) {
            m_services.zhongTai->DoStockLogoutReq();
        } else {
            m_services.zhongTai->DoMt5LogoutReq();
        }
    }
}

// Three filters come first: a request must be pending, the type must be the current market's, and
// a reply that carries an account must name the one sent. A message that fails a filter leaves the
// request pending, so the right reply can still arrive.
void CChangeTradePwdDialog::slotDealChangeTradePwdRsp(norva::pylon::data::IMessagePtr messagePtr, int nType)
{
    NLOG_DEBUG << "trade password reply type " << nType;
    if (!m_bPending || !messagePtr) {
        return;
    }
    const int expected = m_nMarket == Futures ? kFuturesReply : m_nMarket == Securities ? kSecuritiesReply : kForexReply;
    if (nType != expected) {
        return;
    }
    // A reply names its account: one for another account is not this change's.
    const std::string sent = m_sSentAccount.toStdString();
    // The message is one of four unrelated classes, so at most one of these casts gives a pointer;
    // the branches below tell the cases apart by which one is set.
    const auto* futures = dynamic_cast<const norva::trade_gateway::ModPassWordRsp*>(messagePtr.get());
    const auto* securities = dynamic_cast<const norva::ayers_gateway::ChangePasswordRsp*>(messagePtr.get());
    const auto* forex = dynamic_cast<const norva::mt5::ChangePasswordRsp*>(messagePtr.get());
    const auto* error = dynamic_cast<const norva::base::ErrorMsg*>(messagePtr.get());
    if ((futures != nullptr && futures->account() != sent) ||
        (securities != nullptr && securities->client_acc_code() != sent) ||
        (forex != nullptr && forex->client_acc_code() != sent)) {
        NLOG_INFO << "trade password reply for another account ignored";
        return;
    }
    if (futures == nullptr && securities == nullptr && forex == nullptr && error == nullptr) {
        return;
    }
    // From here the request counts as answered, whatever the result, and the timer can no longer
    // fire for it.
    setPending(false);
    const auto info = accountOf(m_sSentAccount);
    // Only futures and securities replies have a result code read here; for the other messages it
    // stays 0, and an error message is handled before the code is looked at.
    const int code = futures != nullptr ? futures->ret().code() : securities != nullptr ? securities->ret().code() : 0;
    if (error != nullptr && error->err_id() == norva::base::ERR_TIMEOUT && error->err_type() == 0) {
        // The client's own time-out of the request, not a refusal by the gateway.
        NLOG_WARN << "trade password change timed out, market " << m_nMarket;
        tellTimedOut();
        return;
    }
    // The gateway's text is used as a translation key; if no translation exists, tr() returns it
    // unchanged.
    if (error != nullptr) {
        uicore::CMessageBox::information(this, QString(), tr("提示"), tr(error->err_msg().c_str()),
                                         uicore::CMessageBox::Ok);
        return;
    }
    if (code != 0) {
        uicore::CMessageBox::information(
            this, QString(), tr("提示"), m_nMarket == Futures ? tr("修改期货交易密码失败") : tr("修改证券交易密码失败"),
            uicore::CMessageBox::Ok);
        return;
    }
    // Closed before the success message, which is why the boxes below have no parent: this window
    // is already hidden.
    close();
    if (m_nMarket == Securities) {
        uicore::CMessageBox::question(nullptr, QString(), tr("提示"), tr("修改证券交易密码成功"),
                                      uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
    } else {
        const QString text = m_nMarket == Futures ? tr("修改期货交易密码成功")
                             : m_nForexKind == 0  ? tr("修改外汇主密码成功")
                                                  : tr("修改外汇只读密码成功");
        uicore::CMessageBox::information(nullptr, QString(), tr("提示"), text, uicore::CMessageBox::Ok);
    }
    // The account was looked up by the number that was sent, so the logout concerns that account
    // even if another row is selected now.
    if (info) {
        logout(*info);
    }
    // Keeps the passwords from staying in the hidden widgets until the next opening.
    for (CPassword_LineEdit* field : {m_pOld, m_pNew, m_pConfirm}) {
        field->clear();
    }
}

// An edit of either new field can change whether the two match, so m_bSame is always refreshed,
// while only the edited field's rule is tested again. For futures, with "Abcdefg1" as new and
// "Abcdefg" as confirmation, both m_bSame and m_bConfirmRule are false; typing the final 1 turns
// both true.
bool CChangeTradePwdDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == MsgCommand && w == kSubmitId) {
        submit();
        return true;
    }
    if (code == MsgLineTextChanged && (w == kNewId || w == kConfirmId)) {
        m_bSame = m_pNew->text() == m_pConfirm->text();
        if (w == kNewId) {
            m_bNewRule = checkPwdRule(m_pNew);
        } else {
            m_bConfirmRule = checkPwdRule(m_pConfirm);
        }
        return true;
    }
    return CCommonDialog::handleMsg(code, w, l, text, data);
}

// Each opening starts with empty passwords and no pending request. The account list is not
// touched, so it shows what setAccountType() last put there.
void CChangeTradePwdDialog::showEvent(QShowEvent* event)
{
    for (CPassword_LineEdit* field : {m_pOld, m_pNew, m_pConfirm}) {
        field->clear();
    }
    setPending(false);
    CCommonDialog::showEvent(event);
}

void CChangeTradePwdDialog::closeEvent(QCloseEvent* event)
{
    setPending(false);
    CCommonDialog::closeEvent(event);
}

// Covers hiding without closing: a reply or time-out that comes while the dialog is out of sight
// must not open a message.
void CChangeTradePwdDialog::hideEvent(QHideEvent* event)
{
    setPending(false);
    CCommonDialog::hideEvent(event);
}

// Colors set by key are applied again after the base class has switched, and the edit style is
// rebuilt because it holds a resolved color.
void CChangeTradePwdDialog::updateSkin()
{
    CCommonDialog::updateSkin();
    applyEditStyle();
    for (uicore::CLabel* heading : {m_pAccountHeading, m_pOldHeading, m_pNewHeading}) {
        heading->setColorKey("clr_default");
    }
    for (uicore::CRadioButton* radio : {m_pMain, m_pReadOnly}) {
        radio->setImageKey(QStringLiteral("clr_default"));
    }
    m_pSubmit->setTextColorKeys("clr_default_white", "clr_default_white", "clr_default_white", "clr_text_disable_color");
}

// Sets only the texts shared by all markets; the title, the old-password heading and the hints
// that vary belong to setAccountType().
void CChangeTradePwdDialog::retranslateUi()
{
    m_pAccountHeading->setText(tr("账号"));
    m_pMain->setText(tr("修改主密码"));
    m_pReadOnly->setText(tr("修改只读密码"));
    m_pNewHeading->setText(tr("新密码"));
    m_pConfirm->setPlaceholderText(tr("请再次输入新密码"));
    m_pSubmit->setText(tr("确认修改"));
}

}  // namespace norva::pylon::ui
