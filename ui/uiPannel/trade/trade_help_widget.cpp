/*
 * Picks the configured help address for the interface language and shows it in a fixed-size,
 * frameless dialog with one button. helpPageUrl filters the address before the constructor loads
 * it, so the view starts a load only for an http or https address with a host.
 */
#include "ui/uiPannel/trade/trade_help_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "ui/common/web_load_guard.h"

namespace norva::pylon::ui {

namespace {

constexpr int kOkId = 102;

}  // namespace

QUrl CTradeHelpWidget::helpPageUrl(int language)
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    if (system == nullptr) {
        return QUrl();
    }
    // A language value other than 1 takes the general page. An address without a scheme, such as
    // "help/index.html", parses as a url but is turned away below because its host is empty.
    const QUrl url(QString::fromStdString(language == 1 ? system->getTradeHelpHk() : system->getTradeHelp()));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        NLOG_WARN << " trade help address of scheme \"" << url.scheme() << "\" is not loaded";
        return QUrl();
    }
    return url;
}

CTradeHelpWidget::CTradeHelpWidget(QWidget* parent) : CCommonDialog(parent)
{
    setObjectName(QStringLiteral("trade_help_dialog"));
    setFixedSize(420, 265);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("美股盘前交易订单说明"));

    uicore::prepareWebEngineContext();
    m_pWebView = new QWebEngineView(this);
    // Attached before the load at the end of the constructor, so the guard is in place when the
    // page request starts.
    m_pLoadGuard = new CWebLoadGuard(m_pWebView);
    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, kOkId, 2, 4, 2, 4, this);
    m_pOk->setObjectName(QStringLiteral("trade_help_ok"));
    m_pOk->setFixedSize(80, 30);
    m_pOk->setText(tr("确定"));
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // Of the height of 265, the spacings of 65 and 20, the button's 30 and the bottom margin of 40
    // take 155, which leaves 110 for the page. A taller button row comes out of the page.
    layout->setContentsMargins(20, 0, 20, 40);
    layout->setSpacing(0);
    layout->addSpacing(65);
    layout->addWidget(m_pWebView);
    layout->addSpacing(20);
    layout->addLayout(buttons);

    setFocusWidget(m_pOk);
    m_pOk->setFocus();

    const cfg::CUserConfigureItem* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    // Without a user configuration the language counts as 0, which gives the general page.
    const QUrl url = helpPageUrl(user != nullptr ? user->getLanguage() : 0);
    if (!url.isEmpty()) {
        m_pWebView->load(url);
    }
}

void CTradeHelpWidget::retranslateUi()
{
    setTitle(tr("美股盘前交易订单说明"));
    m_pOk->setText(tr("确定"));
}

}  // namespace norva::pylon::ui
