/*
 * Gives the panels a title bar with title, lock, account box, eye, update time, refresh and help,
 * and asks the trade clients for data when an account is selected. The bar's widgets are made once
 * in the constructor; apart from the line and the title they stay hidden until a setter shows
 * them. No Qt layout is involved: layoutTitleBar computes the positions, so whatever changes a
 * width in the bar has to run it again. Clicks arrive in handleMsg as code 5 with the button's id.
 */
#include "ui/uiPannel/self/self_panel_base_widget.h"

#include <QUrl>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui {

namespace {

const char* const kUnlockIcon = "ico_do_unlock_btn";
const char* const kLockIcon = "ico_do_lock_btn";

// Centred on the title bar's middle, truncated as the layout has always done.
int centredY(int barHeight, int height)
{
    // A bar of 40 and a height of 14 give 13; a bar of 41 gives 13.5, cut to 13. Something taller
    // than the bar gets a negative position.
    return static_cast<int>(barHeight * 0.5 - height * 0.5);
}

}  // namespace

CSelfPanelBaseWidget::CSelfPanelBaseWidget(QWidget* parent, CTradeLoginServices services)
    : CSelfPanelBaseWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, parent, std::move(services))
{
}

CSelfPanelBaseWidget::CSelfPanelBaseWidget(const QString& imageKey, int x1, int x2, int y1, int y2, QWidget* parent,
                                           CTradeLoginServices services)
    : uicore::CImageWidget(imageKey, x1, x2, y1, y2, parent), m_services(std::move(services))
{
    // Without a data center the whole set is replaced, including any clients the caller passed in.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    createTitleBar();
}

CSelfPanelBaseWidget::~CSelfPanelBaseWidget() = default;

// Has to create every widget before the first layoutTitleBar, which uses them all without a null
// check.
void CSelfPanelBaseWidget::createTitleBar()
{
    m_pLine = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    m_pLine->setObjectName(QStringLiteral("self_title_line"));
    m_pTitle = new uicore::CSimpleTextWidget(QString(), this);
    m_pTitle->setObjectName(QStringLiteral("self_title"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_default"));

    m_pHelp = new uicore::CPushButton(QString(), HelpId, this);
    m_pHelp->setObjectName(QStringLiteral("self_help"));
    m_pHelp->setIconOnly(QStringLiteral("norva_com_help"), 3);
    m_pHelp->hide();
    m_pEye = new uicore::CPushButton(QString(), EyeId, this);
    m_pEye->setObjectName(QStringLiteral("self_eye"));
    setEyeIcon(QStringLiteral("norva_com_ico_visible"));
    m_pEye->hide();
    m_pLock = new uicore::CPushButton(QString(), LockId, this);
    m_pLock->setObjectName(QStringLiteral("self_lock"));
    setLockIcon(QLatin1String(kUnlockIcon));
    m_pLock->hide();
    m_pRefresh = new uicore::CPushButton(QString(), RefreshId, this);
    m_pRefresh->setObjectName(QStringLiteral("self_refresh"));
    m_pRefresh->setIconOnly(QStringLiteral("norva_icon_refresh"), 4);
    m_pRefresh->setToolTip(tr("刷新资金信息"));
    m_pRefresh->setFixedSize(14, 14);
    m_pRefresh->hide();
    // The ": " between label and time is also what retranslateUi splits on; a translation that
    // changes it makes the time fall back to "--" there.
    m_pUpdateTime = new uicore::CSimpleTextWidget(tr("%1: %2").arg(tr("更新时间"), QStringLiteral("--")), this);
    m_pUpdateTime->setObjectName(QStringLiteral("self_update_time"));
    m_pUpdateTime->setFontKey(QStringLiteral("fnt_14"));
    m_pUpdateTime->setColorKey(QStringLiteral("clr_default_gray"));
    m_pUpdateTime->hide();
    m_pAccountBox = new uicore::CComboBox(AccountBoxId, this);
    m_pAccountBox->setObjectName(QStringLiteral("currency_select_combobox"));
    m_pAccountBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pAccountBox->hide();
}

void CSelfPanelBaseWidget::setTitle(const QString& title)
{
    m_pTitle->setText(title, 100000);
    // The account box, the eye, the time and the refresh button all stand to the right of the
    // title and move with its width.
    layoutTitleBar();
}

QString CSelfPanelBaseWidget::title() const
{
    return m_pTitle->text();
}

void CSelfPanelBaseWidget::setHelpVisible(bool visible)
{
    // Needs no new layout: the help button is placed from the right edge, whether it is shown or
    // not.
    m_pHelp->setVisible(visible);
}

void CSelfPanelBaseWidget::setEyeVisible(bool visible)
{
    m_pEye->setVisible(visible);
}

void CSelfPanelBaseWidget::setLockVisible(bool visible)
{
    m_pLock->setVisible(visible);
    // Unlike the eye or the help button, the lock shifts the title, and everything after it, when
    // it appears or goes.
    layoutTitleBar();
}

void CSelfPanelBaseWidget::setRefreshVisible(bool visible)
{
    m_pRefresh->setVisible(visible);
    m_pUpdateTime->setVisible(visible);
}

void CSelfPanelBaseWidget::setLocked(bool locked)
{
    m_bLocked = locked;
    updateLockIcon();
}

void CSelfPanelBaseWidget::updateLockIcon()
{
    // The icon shows what a click would do, not the present state: a locked panel carries the
    // unlock icon.
    setLockIcon(QLatin1String(m_bLocked ? kUnlockIcon : kLockIcon));
}

void CSelfPanelBaseWidget::setLockIcon(const QString& key)
{
    m_strLockIcon = key;
    m_pLock->setIconOnly(key, 3);
}

void CSelfPanelBaseWidget::setEyeIcon(const QString& key)
{
    m_strEyeIcon = key;
    m_pEye->setIconOnly(key, 3);
}

// Appends to what the box already holds, so numbers passed twice are listed twice. An empty list
// changes nothing and leaves the box hidden.
void CSelfPanelBaseWidget::addAccounts(const QStringList& numbers)
{
    if (numbers.isEmpty()) {
        return;
    }
    m_pAccountBox->show();
    // Adding to an empty box makes its first item current, which would otherwise be announced as
    // if the user had chosen it.
    const bool blocked = m_pAccountBox->blockSignals(true);
    m_pAccountBox->addItems(numbers);
    // Restores the earlier state instead of plainly unblocking, in case signals were already
    // blocked.
    m_pAccountBox->blockSignals(blocked);
    layoutTitleBar();
}

// Selects the number in the box and then asks the client responsible for the account's type for
// its data. A number the box does not list does nothing at all. Without the zhongTai client or the
// data center the selection still changes, but no data is requested.
void CSelfPanelBaseWidget::selectAccount(const QString& number)
{
    const int index = m_pAccountBox->findText(number, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        return;
    }
    // Signals are not blocked here, so a real change of the index is announced to the box's
    // listeners.
    m_pAccountBox->setCurrentIndex(index);
    if (!m_services.zhongTai || !m_services.dataCenter) {
        return;
    }
    datacenter::IDataCenter& center = *m_services.dataCenter;
    const auto store = center.getAccount(number.toStdString());
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    if (info->type() == "FUTURES") {
        // Decides which client serves a futures account: a record with is_connect_gts goes to the
        // oms client, any other to zhongTai. If the oms client is absent, such an account is not
        // passed to zhongTai instead; nothing is requested.
        const bool oms = info->has_future() && info->future().is_connect_gts();
        const bool loggedIn = center.isCurrentFutureAccountLoggedIn();
        if (oms && m_services.oms) {
            // A logged-in account is refreshed; otherwise its data is fetched.
            loggedIn ? m_services.oms->DoRefreshAccData(false, false) : m_services.oms->DoFetchAccData(std::string(), false);
        } else if (!oms) {
            loggedIn ? m_services.zhongTai->DoRefreshAccData(false, false)
                     : m_services.zhongTai->DoFetchAccData(std::string(), false);
        }
    } else if (info->type() == "STOCK") {
        // Stock accounts make the same call whether logged in or not, and name the account.
        m_services.zhongTai->DoStockFetchAccData(info->tradeaccountnumber(), false, false);
    } else if (info->type() == "FOREX") {
        if (center.isCurrentFxAccountLoggedIn()) {
            m_services.zhongTai->DoMt5RefreshAccData(false, false);
        } else {
            m_services.zhongTai->DoMt5ClientBalanceReq(std::string(), false, false);
        }
    }
}

void CSelfPanelBaseWidget::setUpdateTime(const QString& when)
{
    m_pUpdateTime->setText(tr("%1: %2").arg(tr("更新时间"), when));
    // The refresh button stands behind the time and has to follow its new width.
    layoutTitleBar();
}

QString CSelfPanelBaseWidget::updateTimeLine() const
{
    return m_pUpdateTime->text();
}

// Works from left to right, each position building on the widget before it, so the order of the
// steps matters. Only the lock gives up its space when hidden; the account box and the eye keep
// theirs, and the widgets after them do not move up.
void CSelfPanelBaseWidget::layoutTitleBar()
{
    const int bar = m_nTitleHeight;
    m_pLine->resize(width(), 1);
    m_pLine->move(0, bar);
    m_pLock->move(10, centredY(bar, m_pLock->height()));
    // isVisibleTo also holds while the panel itself is not yet shown, where isVisible would be
    // false and the title would be laid over the lock. With a lock 16 pixels wide the title starts
    // at 36, without one at 20.
    const int titleX = m_pLock->isVisibleTo(this) ? m_pLock->x() + m_pLock->width() + 10 : 20;
    const QSize titleSize = m_pTitle->sizeHint();
    m_pTitle->resize(titleSize);
    m_pTitle->move(titleX, centredY(bar, titleSize.height()));
    m_pHelp->move(width() - m_pHelp->width() - 20, centredY(bar, m_pHelp->height()));
    const QSize boxSize = m_pAccountBox->sizeHint();
    m_pAccountBox->resize(boxSize);
    m_pAccountBox->move(titleX + titleSize.width() + 10, centredY(bar, boxSize.height()));
    m_pEye->move(m_pAccountBox->x() + boxSize.width() + 20, centredY(bar, m_pEye->height()));
    const QSize timeSize = m_pUpdateTime->sizeHint();
    m_pUpdateTime->resize(timeSize);
    m_pUpdateTime->move(m_pEye->x() + m_pEye->width() + 20, centredY(bar, timeSize.height()));
    m_pRefresh->move(m_pUpdateTime->x() + timeSize.width() + 10, centredY(bar, m_pRefresh->height()));
}

void CSelfPanelBaseWidget::retranslateUi()
{
    // The time is not stored apart from the line, so it is cut out of the old text. A time such as
    // "06-13 09:30:05" has no space after its colons and stays in one piece.
    const QStringList parts = m_pUpdateTime->text().split(QStringLiteral(": "));
    if (parts.size() == 2) {
        m_pUpdateTime->setText(tr("%1: %2").arg(tr("更新时间"), parts.at(1)));
    } else {
        m_pUpdateTime->setText(tr("%1: %2").arg(tr("更新时间"), QStringLiteral("--")));
    }
    m_pRefresh->setToolTip(tr("刷新资金信息"));
    layoutTitleBar();
}

bool CSelfPanelBaseWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5) {
        switch (w) {
        case EyeId:
            // The icon is chosen from the state before the click, so it must be set before the
            // flag is turned over.
            setEyeIcon(m_bVisible ? QStringLiteral("norva_com_ico_close") : QStringLiteral("norva_com_ico_visible"));
            m_bVisible = !m_bVisible;
            return true;
        case HelpId:
            // Only http and https reach the desktop; the link is configuration, not code.
            if (!m_strHelpUrl.isEmpty()) {
                uicore::openExternalUrl(QUrl(m_strHelpUrl));
            }
            return true;
        case LockId:
            // A click alone does not change the lock state; the icon is set again from m_bLocked,
            // which only setLocked changes.
            updateLockIcon();
            return true;
        default:
            break;
        }
    }
    return uicore::CImageWidget::handleMsg(code, w, l, std::move(text), data);
}

void CSelfPanelBaseWidget::resizeEvent(QResizeEvent* event)
{
    // The line spans the full width and the help button hangs on the right edge, so both depend on
    // the new size.
    layoutTitleBar();
    uicore::CImageWidget::resizeEvent(event);
}

void CSelfPanelBaseWidget::showEvent(QShowEvent* event)
{
    if (m_services.dataCenter) {
        datacenter::IDataCenter& center = *m_services.dataCenter;
        // Every show selects the current accounts again and thereby asks for fresh data. Accounts
        // the box does not list are passed over by selectAccount; if it lists several of them, the
        // last in the order futures, stock, forex stays selected.
        for (const auto& store : {center.getCurrentFutureAccount(), center.getCurrentStockAccount(),
                                  center.getCurrentFxAccount()}) {
            if (const auto info = store ? store->getAccountInfo() : nullptr) {
                selectAccount(QString::fromStdString(info->tradeaccountnumber()));
            }
        }
    }
    uicore::CImageWidget::showEvent(event);
}

}  // namespace norva::pylon::ui
