/*
 * Shows stored notices as HTML in one dialog and a web article in another. Notices reach the
 * screen by one path: a pushed record or the HTTP client's update signal leads to
 * NOticeUpdateUISlot(), which reads the whole list again, finds the current notice in it and calls
 * showCurrent(); showNotice() and the step buttons end there too. m_notices and m_nIndex are the
 * shared state, and showCurrent() checks the index against the list before use. Both dialogs
 * accept an address by isWebAddress(), for links in notices and for each navigation of the article
 * page.
 */
#include "ui/uiDialog/exemption_dlg/notices_info_dialg.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiMain/notice_tasks.h"

namespace norva::pylon::ui {

namespace {

bool isWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The id comes from a throwaway message and is worked out once, then serves both the subscription
// and the type test on arriving records.
int noticeTypeId()
{
    static const int s_id = utils::GetMessageTypeId(std::make_shared<datacenter::NoticeTask>());
    return s_id;
}

std::shared_ptr<datacenter::CUserData> currentUser()
{
    auto dataCenter = dialogCenter()->getDataCenter();
    return dataCenter ? dataCenter->getUserData(std::string()) : nullptr;
}

QString language(const datacenter::MultiLanguate& texts, int index)
{
    // 1 takes tccontent, 2 takes encontent, and any other index falls back to cncontent. The cut
    // below counts UTF-16 units, not bytes.
    const std::string& chosen = index == 1 ? texts.tccontent() : index == 2 ? texts.encontent() : texts.cncontent();
    return QString::fromStdString(chosen).left(CNoticesInfoDialg::kMaxNoticeChars);
}

// "[text](address)" as a link, by the marks rule: text start, text end and address start are set
// independently; a ")" with all three set ends a link, and clears them in any case.
QString linkify(QString s)
{
    int textStart = -1;
    int textEnd = -1;
    int addressStart = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (textStart < 0 && c == QLatin1Char('[')) {
            textStart = i + 1;
            continue;
        }
        if (textEnd < 0 && c == QLatin1Char(']')) {
            // Marks the last character of the text, not the bracket. In "[ab](u)" the marks become
            // 1, 2 and 5, so the text is the two characters from 1 and the address the one
            // character from 5.
            textEnd = i - 1;
            continue;
        }
        if (addressStart < 0 && c == QLatin1Char('(')) {
            addressStart = i + 1;
            continue;
        }
        if (c != QLatin1Char(')')) {
            continue;
        }
        // An empty text passes, as its end lies one before its start. An address that starts
        // before the closing bracket fails, which keeps the lengths below from going wrong.
        const bool ordered = textStart >= 0 && textEnd >= textStart - 1 && addressStart > textEnd + 1;
        if (ordered) {
            const QString address = s.mid(addressStart, i - addressStart);
            const QString text = s.mid(textStart, textEnd - textStart + 1);
            // The content is escaped already; an address of another scheme stays text.
            if (isWebAddress(QString(address).replace(QLatin1String("&amp;"), QLatin1String("&")))) {
                // Both values go in with a single arg() call, so a "%20" inside the address is not
                // taken for a place marker. The address stays in its escaped form, as an attribute
                // value needs.
                const QString link =
                    QStringLiteral("<a href=\"%1\" style=\"text-decoration:none;color:#0078FF\">%2</a>").arg(address, text);
                const int from = textStart - 1;
                s.replace(from, i - from + 1, link);
                // Moves to the last character of the inserted link, so the scan goes on behind it
                // and does not look for marks in the new markup. A link of 80 characters put in at
                // 0 sets i to 79, and the loop continues at 80.
                i = from + link.size() - 1;
            }
        }
        textStart = textEnd = addressStart = -1;
    }
    return s;
}

}  // namespace

QString noticeHtml(const QString& title, const QString& content, const QString& titleColor,
                   const QString& contentColor)
{
    QString html = QStringLiteral("<h2 style=\"font-size:18px;color:%1\">%2</h2>").arg(titleColor, title.toHtmlEscaped());
    // Escaping comes first: done after linkify() it would turn the new anchor tags into visible
    // text, and without it markup in a notice would take effect.
    html += QStringLiteral("<p style=\"font-size:14px;color:%1;white-space:pre-wrap;\">%2<p>")
                .arg(contentColor, linkify(content.toHtmlEscaped()));
    return html;
}

CNoticesInfoDialg::CNoticesInfoDialg(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(600, 380);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* res = uicore::CUIResMgr::getInstance();
    m_strTitleColor = res->color("clr_default").name();
    m_strContentColor = m_strTitleColor;
    m_pPrevious = new uicore::CPushButton(QStringLiteral("img_btn_small_normal"), 4, IdPrevious, 2, 4, 2, 4, this);
    m_pNext = new uicore::CPushButton(QStringLiteral("img_btn_small_normal"), 4, IdNext, 2, 4, 2, 4, this);
    for (uicore::CPushButton* button : {m_pPrevious, m_pNext}) {
        button->setFixedSize(128, 28);
        button->setFocusPolicy(Qt::NoFocus);
        button->setTextColorKey("clr_default");
    }
    m_pText = new QTextBrowser(this);
    m_pText->setReadOnly(true);
    m_pText->setFont(res->font("fnt_12"));
    m_pText->setFocusPolicy(Qt::NoFocus);
    // Links leave through the one checked door, never by the browser itself.
    m_pText->setOpenExternalLinks(false);
    m_pText->setOpenLinks(false);
    connect(m_pText, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { uicore::openExternalUrl(url); });
    m_pText->setStyleSheet(QStringLiteral(
        "QTextBrowser{background:transparent;padding: 0px 0px 0px 0px;border-radius: 0px;background-repeat: "
        "no-repeat;background-position: center left;line-height: 30px;border: 0px solid #435365;color: rgb(204,204,204);}"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 10);
    buttons->setSpacing(20);
    buttons->addWidget(m_pPrevious);
    buttons->addWidget(m_pNext);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 50, 10, 20);
    layout->addWidget(m_pText);
    layout->addLayout(buttons);
    m_pPrevious->hide();
    m_pNext->hide();
    retranslateUi();

    m_nLanguage = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    connect(this, &CNoticesInfoDialg::sigNoticeData, this, &CNoticesInfoDialg::slotPushNoticeData);
    // A record travels from the relay through sigNoticeData to slotPushNoticeData(). Without a
    // user there is no subscription, and the dialog depends on the client's signal below.
    if (auto user = currentUser()) {
        m_relay = datacenter::CGuiRecordRelay::create();
        connect(m_relay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CNoticesInfoDialg::sigNoticeData);
        m_subscriptions.push_back(
            user->subscribe(noticeTypeId(), std::string(), datacenter::CGuiRecordRelay::callbackFor(m_relay)));
    }
    if (auto facade = dialogCenter()->getProxyClient()) {
        if (auto client = facade->getZhongTaiHttpClient()) {
            connect(client.get(), &zhongtai::IZhongTaiHttpClient::UpdateNoticeUI, this,
                    &CNoticesInfoDialg::NOticeUpdateUISlot);
        }
    }
}

CNoticesInfoDialg::~CNoticesInfoDialg() = default;

void CNoticesInfoDialg::retranslateUi()
{
    setTitle(tr("公告"));
    m_pPrevious->setText(tr("上一条"));
    m_pNext->setText(tr("下一条"));
}

QString CNoticesInfoDialg::titleOf(const datacenter::NoticeTask& notice) const
{
    return language(notice.notice_title(), m_nLanguage);
}

QString CNoticesInfoDialg::contentOf(const datacenter::NoticeTask& notice) const
{
    return language(notice.notice_content(), m_nLanguage);
}

void CNoticesInfoDialg::slotPushNoticeData(std::shared_ptr<google::protobuf::Message> priceData)
{
    // The record only says that something changed; its content is not used, since the slot reads
    // the list again from the store.
    if (priceData && utils::GetMessageTypeId(priceData) == noticeTypeId()) {
        NOticeUpdateUISlot();
    }
}

// Both update routes end here. Without a user the old list stays on screen; an empty list closes
// the dialog with result 0.
void CNoticesInfoDialg::NOticeUpdateUISlot()
{
    auto user = currentUser();
    if (!user) {
        return;
    }
    auto fresh = getNoticeTasks(user, noticeTypeId());
    if (fresh.empty()) {
        m_notices.clear();
        close();
        done(0);
        return;
    }
    // Keeps the reader on the same notice by its id, which must be taken before the old list is
    // replaced. With c open in a, b, c at index 2, a new list x, a, b, c moves the index to 3; if
    // c is gone, the first notice is shown.
    if (m_nIndex < m_notices.size()) {
        const std::string id = m_notices[m_nIndex] ? m_notices[m_nIndex]->notice_id() : std::string();
        m_nIndex = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            if (fresh[i] && fresh[i]->notice_id() == id) {
                m_nIndex = static_cast<unsigned>(i);
                break;
            }
        }
    }
    m_notices = std::move(fresh);
    showCurrent();
}

// The title must be in the dialog's language and within the length limit, as it is compared with
// the cut text. When several notices share it the last one wins, and without a match the index
// stays where it was.
void CNoticesInfoDialg::showNotice(const QString& title)
{
    auto user = currentUser();
    if (!user) {
        return;
    }
    m_notices = getNoticeTasks(user, noticeTypeId());
    if (m_nLanguage >= 0 && m_nLanguage <= 2) {
        for (size_t i = 0; i < m_notices.size(); ++i) {
            if (m_notices[i] && titleOf(*m_notices[i]) == title) {
                m_nIndex = static_cast<unsigned>(i);
            }
        }
    }
    showCurrent();
}

void CNoticesInfoDialg::showCurrent()
{
    m_pText->clear();
    m_pPrevious->hide();
    m_pNext->hide();
    // Covers an empty list and an index left beyond a shorter one: the text stays cleared and both
    // buttons hidden.
    if (m_nIndex >= m_notices.size()) {
        return;
    }
    if (const auto& notice = m_notices[m_nIndex]) {
        m_pText->setHtml(noticeHtml(titleOf(*notice), contentOf(*notice), m_strTitleColor, m_strContentColor));
    }
    // A single notice shows no buttons. Of three, the first offers only the next, the middle one
    // both, the last only the previous. Adding 1 to the index avoids subtracting from an unsigned
    // size.
    if (m_notices.size() >= 2) {
        m_pPrevious->setVisible(m_nIndex > 0);
        m_pNext->setVisible(m_nIndex + 1 < m_notices.size());
    }
}

bool CNoticesInfoDialg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && (w == IdNext || w == IdPrevious)) {
        // The ends are tested here as well, so a step message beyond them only redraws the current
        // notice. The message still goes on to the base class.
        if (w == IdNext && m_nIndex + 1 < m_notices.size()) {
            ++m_nIndex;
        } else if (w == IdPrevious && m_nIndex > 0) {
            --m_nIndex;
        }
        showCurrent();
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

namespace {

// An article page may follow its own links inside the window, http and https only; new windows
// open nowhere.
class CNewsPage : public QWebEnginePage
{
public:
    explicit CNewsPage(QObject* parent) : QWebEnginePage(parent) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(type);
        Q_UNUSED(isMainFrame);
        // Frames inside the page obey the same rule as the page itself, so "data:" and "about:"
        // addresses are refused there too.
        return isWebAddress(url.toString());
    }
    QWebEnginePage* createWindow(WebWindowType type) override
    {
        Q_UNUSED(type);
        return nullptr;
    }
};

}  // namespace

CNewsInfoDialg::CNewsInfoDialg(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(820, 820);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    uicore::prepareWebEngineContext();
    m_pView = new QWebEngineView(this);
    // The page is a child of the view and is destroyed with it. It is set before the load guard is
    // made, so the guard is given a view that already has its final page.
    m_pView->setPage(new CNewsPage(m_pView));
    m_pLoadGuard = new CWebLoadGuard(m_pView);
    // The page has the keys: its unhandled Escape reaches no dialog of ours.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window scope makes the shortcut fire although the focus is in the web view, a child of this
    // dialog.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this,
            [this] { handleMsg(uicore::msg::MsgCommand, CmdClose, 0, QString(), nullptr); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 42, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_pView);
}

bool CNewsInfoDialg::loadUrl(const QString& address)
{
    // Refusing here lets the caller know at once; the view keeps what it had.
    if (!isWebAddress(address)) {
        NLOG_ERR << "news page: not an http(s) address; nothing loaded";
        return false;
    }
    m_pView->load(QUrl(address));
    // True means only that loading has begun. The load runs asynchronously and can still fail.
    return true;
}

}  // namespace norva::pylon::ui
