/*
 * Keeps a list of news headlines for one instrument and rebuilds every row whenever a record
 * arrives. Choosing an instrument empties the list, then subscribes under the new key. Records
 * travel from the subscription through a relay to sigNewsInfo, and slotNewsInfo turns them into
 * rows. The query calls only switch the waiting and failure lines above the rows and ignore keys
 * other than the one shown. A double-clicked row leaves the page as a message carrying the
 * article's address.
 */
#include "ui/uiPannel/report/quote_news_info_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "datacenter/global_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/common/news_info_item.h"
#include "ui/uiPannel/report/quote_page_urls.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

// Used for the waiting line and, times the number of entries, for the content's minimum height.
constexpr int kRowHeight = 60;

}  // namespace

CQuoteNewsInfoPage::CQuoteNewsInfoPage(int kind, QWidget* parent)
    : CImageWidget(QStringLiteral("norva_panel_bg_white"), 3, 7, 3, 7, parent), m_nKind(kind)
{
    setObjectName(QStringLiteral("quote_news_page"));
    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QStringLiteral("quote_news_content"));
    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_pContent);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background-color:transparent;"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content fills the viewport but never shrinks below its minimum height, which
    // slotNewsInfo sets from the row count; beyond the viewport's height the vertical bar appears.
    scroll->setWidgetResizable(true);
    m_pFailure = new uicore::CLabel(tr("资讯加载失败,请稍后重试"), this);
    m_pFailure->setObjectName(QStringLiteral("quote_news_failure"));
    m_pFailure->setFontKey("fnt_12");
    m_pFailure->setColorKey("clr_rise");
    m_pFailure->setAlignment(Qt::AlignCenter);
    m_pFailure->setFixedHeight(24);
    m_pFailure->hide();
    // As the chart says while its bars are on their way.
    m_pWaiting = new uicore::CLabel(tr("加载中…"), this);
    m_pWaiting->setObjectName(QStringLiteral("quote_news_waiting"));
    m_pWaiting->setFontKey("fnt_12");
    m_pWaiting->setColorKey("clr_default_gray");
    m_pWaiting->setAlignment(Qt::AlignCenter);
    m_pWaiting->setFixedHeight(kRowHeight);
    m_pWaiting->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pFailure);
    layout->addWidget(m_pWaiting);
    layout->addWidget(scroll);
    connect(this, &CQuoteNewsInfoPage::sigNewsInfo, this, &CQuoteNewsInfoPage::slotNewsInfo);
}

CQuoteNewsInfoPage::~CQuoteNewsInfoPage()
{
    // The subscription ends before the relay that its callback was made from is let go.
    m_handle.reset();
    m_pRelay.reset();
}

void CQuoteNewsInfoPage::setInstrumentKey(const std::string& key)
{
    // The same key is skipped only while a subscription is held. If there was no data centre the
    // last time, repeating the call tries again.
    if (key == m_strKey && m_handle) {
        return;
    }
    m_strKey = key;
    m_pFailure->hide();
    m_pWaiting->hide();
    m_bHasPage = false;
    // Each list watches its own instrument's page: another page's news never lands here.
    m_handle.reset();
    m_pRelay = datacenter::CGuiRecordRelay::create();
    // Connected before subscribing, because the stored page can be delivered as soon as the
    // subscription is made.
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CQuoteNewsInfoPage::sigNewsInfo);
    // A null record removes the old instrument's rows, even if no subscription follows. It has to
    // run before subscribing, or it would wipe a page delivered at once.
    slotNewsInfo(nullptr);
    const auto center = reportDataCenter();
    const auto global = center ? center->getGlobalData() : nullptr;
    if (global && !key.empty()) {
        m_handle = global->subscribe(datacenter::recordTypeId<datacenter::CCollectionNews>(), key,
                                     datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
    }
}

void CQuoteNewsInfoPage::queryStarted(const std::string& key)
{
    // Once a page has come, a repeated query leaves the rows alone and shows no waiting line.
    if (key == m_strKey && !m_bHasPage) {
        m_pWaiting->show();
    }
}

void CQuoteNewsInfoPage::queryDone(const std::string& key, int result)
{
    if (key != m_strKey) {
        return;  // the query of an instrument the list no longer shows
    }
    m_pWaiting->hide();
    if (result != 0) {
        NLOG_WARN << "news of " << key << " not taken: " << result << "; the list keeps its rows";
    }
    // A result of 0 also takes away the failure line left by an earlier query. The rows themselves
    // change only through slotNewsInfo.
    m_pFailure->setVisible(result != 0);
}

void CQuoteNewsInfoPage::slotNewsInfo(std::shared_ptr<google::protobuf::Message> dataPtr)
{
    if (dataPtr) {
        m_pFailure->hide();
        m_pWaiting->hide();
        // A page without entries counts too, so the next query for this key does not show the
        // waiting line over an empty list.
        m_bHasPage = true;
    }
    for (CNewsInfoItem* item : m_listItems) {
        disconnect(item, nullptr, this, nullptr);
        delete item;
    }
    m_listItems.clear();
    // The old layout goes as a whole because its closing stretch would otherwise stay above the
    // new rows. A widget holds one layout, so this comes before the new one is made.
    delete m_pContentLayout;
    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
    const auto news = std::dynamic_pointer_cast<datacenter::CCollectionNews>(dataPtr);
    if (!news) {
        // Without this the height of the previous list would remain as blank scrolling space.
        m_pContent->setMinimumHeight(0);
        return;
    }
    for (const datacenter::CContent& entry : news->content()) {
        const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
        // With no system configuration the base is empty and plain http stays disallowed.
        const QString base = system != nullptr ? QString::fromStdString(system->getNewsInfo()) : QString();
        const bool plain = system != nullptr && system->getAllowPlainHttp();
        auto* item = new CNewsInfoItem(this);
        item->setHeadline(QString::fromStdString(entry.title()));
        item->setTime(QString::fromStdString(entry.release_time()));
        item->setArticleAddress(
            newsArticleUrl(base, QString::fromStdString(entry.information_id()), plain).toString(QUrl::FullyEncoded));
        m_listItems.append(item);
        connect(item, &CNewsInfoItem::sigItemClicked, this, &CQuoteNewsInfoPage::slotItemClicked);
        connect(item, &CNewsInfoItem::sigItemDoubleClicked, this, &CQuoteNewsInfoPage::slotItemDoubleClicked);
        // The row is created with the page as its parent; adding it to this layout moves it under
        // the scrolled content.
        m_pContentLayout->addWidget(item);
    }
    // Takes up the spare height so that a few rows stay at the top instead of spreading out.
    m_pContentLayout->addStretch(1);
    // Three entries give 3 * 60 = 180 px.
    m_pContent->setMinimumHeight(kRowHeight * news->content_size());
}

void CQuoteNewsInfoPage::slotItemClicked()
{
    for (CNewsInfoItem* item : m_listItems) {
        // sender() is the clicked row, so that one is pressed and the others are released in the
        // same pass. It is meaningful only when a signal called this slot.
        item->setPressed(item == sender());
    }
}

void CQuoteNewsInfoPage::slotItemDoubleClicked(QString qsRealtime_uri)
{
    if (qsRealtime_uri.isEmpty()) {
        // A refused address (not https) opens nothing.
        return;
    }
    deliverMsg(kOpenNews, static_cast<std::uint32_t>(m_nKind), 0, qsRealtime_uri, nullptr);
}

}  // namespace norva::pylon::ui
