/*
 * Shows a local web page in a dock panel and keeps its colours in step with the application's
 * skin. The constructor sets up the browser view and puts the page files in place but loads
 * nothing; refresh does the loading and also notes whether the trading account has changed. The
 * skin reaches the page by script, once after each successful load and again on a skin change. The
 * view may be deleted before the panel, so it is tested for null before later use.
 */
#include "ui/uiPannel/trade/mt5/mt5_panel.h"

#include <QDir>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "bussiness/bussiness_center.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/utils/app_path.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiPannel/trade/mt5/mt5_web_page_files.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;

QString applicationFolder()
{
    QString folder = QDir::fromNativeSeparators(uicore::applicationFolderPath());
    // Strips repeated slashes at the end, so "C:/app//" becomes "C:/app". The size test keeps a
    // lone "/" from being reduced to an empty path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder;
}

QString pageFolder()
{
    return QDir::fromNativeSeparators(uicore::appPath(1));
}

// The script of the current skin; empty for a skin the page has no theme for.
QString themeScript()
{
    const int theme = uicore::CUIResMgr::getInstance()->theme();
    // Callers must test for the empty result and run no script then; the page keeps the theme it
    // has.
    if (theme != 0 && theme != 1) {
        return QString();
    }
    return mt5ThemeScript(theme, applicationFolder());
}

}  // namespace

CMt5Panel::CMt5Panel(int instanceNumber, const QString& text, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("mt5Trade"), instanceNumber, kPanelFlags, parent), m_strText(text)
{
    setObjectName(QStringLiteral("CMt5Panel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_pBorder = new uicore::CImageWidget(QStringLiteral("img_border"), 2, 4, 2, 4, this);
    outer->addWidget(m_pBorder);
    auto* inner = new QVBoxLayout(m_pBorder);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    // Has to come before the view is created, as the view starts using the web engine's setup as
    // soon as it exists.
    uicore::prepareWebEngineContext();
    m_pWebView = new QWebEngineView(m_pBorder);
    m_pWebView->setObjectName(QStringLiteral("mt5_web_view"));
    QWebEngineSettings* settings = m_pWebView->page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // The page's own files load as sub-resources; its scripts read no other local file.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_pWebView->page()->setBackgroundColor(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));
    new CWebLoadGuard(m_pWebView);
    inner->addWidget(m_pWebView);
    // A reload starts the page afresh: it is told the skin again once it is there.
    connect(m_pWebView.data(), &QWebEngineView::loadFinished, this, [this](bool ok) {
        const QString script = themeScript();
        // A failed load gets no script, since the page that would understand it is not there.
        if (ok && m_pWebView != nullptr && !script.isEmpty()) {
            m_pWebView->page()->runJavaScript(script);
        }
    });
    // A page a deployment put there stays; the shipped one fills a missing page.
    if (!installMt5PageFiles(applicationFolder(), pageFolder())) {
        NLOG_WARN << " no MT5 page in " << pageFolder().toStdString();
    }
}

CMt5Panel::~CMt5Panel() = default;

QWebEngineView* CMt5Panel::webView() const
{
    return m_pWebView.data();
}

QUrl CMt5Panel::pageUrl()
{
    return QUrl::fromLocalFile(pageFolder() + QStringLiteral("/index.html"));
}

// Loads the page anew on each call, whether or not the account changed. The first call with
// account "1001" stores it and sets m_bInited to false, a second call with "1001" sets it to true,
// and a switch to "1002" sets it to false again. Without account info both members keep their
// values.
void CMt5Panel::refresh()
{
    const auto center = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    const auto store = center ? center->getCurrentFxAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    QString current;
    if (info) {
        current = QString::fromStdString(info->tradeaccountnumber());
        if (m_strCurTradeNum.isEmpty() || m_strCurTradeNum != current) {
            m_strCurTradeNum = current;
            m_bInited = false;
        } else {
            m_bInited = true;
        }
    }
    NLOG_INFO << " strCurTradeNum:" << current.toStdString() << " m_strCurTradeNum:" << m_strCurTradeNum.toStdString()
              << " m_bInited:" << static_cast<int>(m_bInited);
    if (m_pWebView == nullptr) {
        return;
    }
    m_pWebView->load(pageUrl());
    // Refresh may run many times, but the view is registered for early deletion only once.
    if (!m_bTeardownNoted) {
        m_bTeardownNoted = true;
        uicore::deleteBeforeWebEngineTeardown(m_pWebView);
    }
}

void CMt5Panel::updateSkin()
{
    ITradeDockableWidget::updateSkin();
    if (m_pWebView == nullptr) {
        return;
    }
    m_pWebView->page()->setBackgroundColor(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));
    const QString script = themeScript();
    if (!script.isEmpty()) {
        // This reaches the page that is loaded now. One still loading gets the current skin from
        // the loadFinished handler, which works the script out at that moment.
        m_pWebView->page()->runJavaScript(script);
    }
}

void CMt5Panel::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // A null instrument leaves the previous one in place.
    if (!instrument) {
        return;
    }
    NLOG_DEBUG << QStringLiteral("****SetCode %1****").arg(QString::fromStdString(instrument->base().instr_code())).toStdString();
    // The move comes last because the log line above still reads the instrument.
    m_pInstrument = std::move(instrument);
}

void CMt5Panel::slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr)
{
    // Messages of other types, and null, fail the cast and are ignored.
    if (auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr)) {
        SetCode(std::move(instrument));
    }
}

void CMt5Panel::slotCrossHairMoved(QString jsonData)
{
    Q_UNUSED(jsonData);
}

void CMt5Panel::slotChartViewReady() {}

}  // namespace norva::pylon::ui
