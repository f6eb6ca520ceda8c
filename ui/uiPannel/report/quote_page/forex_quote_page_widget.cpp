/*
 * Shows a forex instrument as a header strip over a detail grid, feeding both from the page's
 * stored messages. Subscribing and unsubscribing both go through subscribeQuote, steered by two
 * flags: m_bSubscribe is the direction of the next request, and m_bSubDone blocks repeats until it
 * is cleared.
 */
#include "ui/uiPannel/report/quote_page/forex_quote_page_widget.h"

#include <QVBoxLayout>

#include "bussiness/proxy/proxy_quote_client.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "ui/uiPannel/report/quote_detail_info_widgets.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

CForexQuotePageWidget::CForexQuotePageWidget(QWidget* parent) : CQuotePageBaseWidget(parent)
{
    setObjectName(QStringLiteral("CForexQuotePageWidget"));
    createHeaderAndTab(tr("报价"), 12);
    m_pQuoteDetailInfo = new CQuoteDetailInfoForexWidget(this);
    auto* tabLayout = new QVBoxLayout(m_pQuoteTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);
    // Moves the grid from the page to the quote tab, whose layout this is.
    tabLayout->addWidget(m_pQuoteDetailInfo);
    tabLayout->addStretch(1);
    subscribeCustomCode();
    if (const auto proxy = reportQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CForexQuotePageWidget", false);
    }
}

CForexQuotePageWidget::~CForexQuotePageWidget()
{
    // A closed panel leaves the proxy counting no gone page.
    m_bSubDone = false;
    m_bSubscribe = false;
    // With the flags set as in unsubscribeQuote, this sends the release, provided an instrument
    // was set.
    subscribeQuote();
}

void CForexQuotePageWidget::subscribeQuote()
{
    // With no instrument m_bSubDone stays false, so a later call can still send the request.
    if (!m_msgInstrumentInfo || m_bSubDone) {
        return;
    }
    subscribeChildren(requestInstruments(), m_bSubscribe, 0);
    m_bSubDone = true;
    // Back to the default direction after either request. After unsubscribeQuote a plain
    // subscribeQuote still sends nothing, because m_bSubDone is true; resubscribeQuote clears it
    // first.
    m_bSubscribe = true;
}

void CForexQuotePageWidget::resubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = true;
    subscribeQuote();
}

void CForexQuotePageWidget::unsubscribeQuote()
{
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
}

void CForexQuotePageWidget::setRiseFallMode(const int& mode)
{
    m_pQuoteDetail->setRiseFallMode(mode);
    m_pQuoteDetailInfo->setRiseFallMode(mode);
}

void CForexQuotePageWidget::setLanguage(const int& language)
{
    if (m_pQuoteTabPage != nullptr) {
        m_pQuoteTabPage->setText(tr("报价"));
    }
    m_pQuoteDetail->retranslateUi();
    m_pQuoteDetailInfo->setLanguage(language);
}

void CForexQuotePageWidget::clearQuoteData()
{
    // Only the widgets: the stored records stay.
    m_pQuoteDetailInfo->clearValues();
}

void CForexQuotePageWidget::resetData()
{
    // clearQuoteData leaves the header strip alone, so a full reset clears it here.
    m_pQuoteDetail->clearValues();
    clearQuoteData();
}

void CForexQuotePageWidget::slotUpdateInstInfo()
{
    m_pQuoteDetail->updateInstInfo(m_msgInstrumentInfo);
    m_pQuoteDetailInfo->updateInstInfo(m_msgInstrumentInfo);
}

void CForexQuotePageWidget::slotUpdateQuoteBs()
{
    m_pQuoteDetail->updateQuoteBs(m_msgQuoteBasicInfo);
    m_pQuoteDetailInfo->updateQuoteBs(m_msgQuoteBasicInfo);
}

void CForexQuotePageWidget::slotUpdateSnapShot()
{
    // Both widgets get the same stored snapshot, so the strip and the grid show the same state.
    m_pQuoteDetail->updateSnapShot(m_msgSnapShot);
    m_pQuoteDetailInfo->updateSnapShot(m_msgSnapShot);
}

void CForexQuotePageWidget::slotUpdateOrderBook()
{
    // Subscribed with the rest, shown nowhere on this page.
}

}  // namespace norva::pylon::ui
