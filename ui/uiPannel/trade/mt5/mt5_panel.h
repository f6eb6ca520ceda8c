#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

class QWebEngineView;

namespace norva::common {
class InstrumentInfo;
}

namespace norva::pylon::uicore {
class CImageWidget;
}

namespace norva::pylon::ui {

// The "mt5Trade" panel: the MT5 web page, a local file in the profiles folder, in a web view that
// reloads it at every refresh and is told the skin's theme. The page gets no channel and no
// object of the terminal: it only receives onThemesChanged(theme, application folder). A page that
// cannot be opened says so. GUI thread.
class CMt5Panel : public ITradeDockableWidget
{
    Q_OBJECT

public:
    // The page's files go into the profiles folder, from the application folder's shipped page,
    // when they are missing there.
    explicit CMt5Panel(int instanceNumber, const QString& text = QString(), QWidget* parent = nullptr);
    ~CMt5Panel() override;

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }

    // Loads the page again; notes whether the current forex account is the one seen before.
    void refresh() override;
    void updateSkin() override;

    // Keeps an instrument record; an empty one changes nothing.
    void SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument);

    QWebEngineView* webView() const;
    static QUrl pageUrl();
    std::shared_ptr<norva::common::InstrumentInfo> instrument() const { return m_pInstrument; }
    QString constructionText() const { return m_strText; }
    QString currentTradeNum() const { return m_strCurTradeNum; }
    bool isInited() const { return m_bInited; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);

public slots:
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void slotCrossHairMoved(QString jsonData);
    void slotChartViewReady();

private:
    uicore::CImageWidget* m_pBorder = nullptr;
    QPointer<QWebEngineView> m_pWebView;
    std::shared_ptr<norva::common::InstrumentInfo> m_pInstrument;
    QString m_strText;
    QString m_strCurTradeNum;
    bool m_bInited = false;
    bool m_bTeardownNoted = false;
};

}  // namespace norva::pylon::ui
