#pragma once

#include <QMap>
#include <QString>

#include <cstdint>

#include "core/UiCore/Widgets/common_dialog.h"

class QGraphicsOpacityEffect;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace norva::pylon::uicore {
class CBaseWidget;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CAttributeItem;

// The results of closing every MT5 position at once ("平仓结果"): one row per close reply, the
// ticket with "成功" or "失败"; it ends with done(0) eight seconds after the last new reply. Its
// scroll bar shows while scrolled and fades out two seconds later. GUI thread.
class CTradeClsPosRetDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CTradeClsPosRetDlg(QWidget* parent = nullptr);

    void initDialog(int positionCount);
    void AddTextItem(const QString& ticket, bool success);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    int countdown() const { return m_nCountdown; }
    int rowCount() const { return m_results.size(); }
    uicore::CLabel* countdownLabel() const { return m_pCountdown; }
    QScrollArea* scrollArea() const { return m_pScrollArea; }
    double scrollBarOpacity() const { return m_dOpacity; }

public slots:
    void update();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCountdown();
    void onScrolled();
    void fadeStep();

    QVBoxLayout* m_pContentLayout = nullptr;
    CAttributeItem* m_pHeader = nullptr;
    uicore::CBaseWidget* m_pContent = nullptr;
    QTimer* m_pFadeDelay;
    QTimer* m_pFadeStep;
    QScrollArea* m_pScrollArea = nullptr;
    QGraphicsOpacityEffect* m_pOpacity = nullptr;
    double m_dOpacity = 0;
    uicore::CLabel* m_pCountdown = nullptr;
    int m_nCountdown = 8;
    QMap<QString, bool> m_results;
};

}  // namespace norva::pylon::ui
