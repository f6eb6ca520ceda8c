#pragma once

#include <QString>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// One article of the instrument page's news list: the headline wrapped over as many lines as it
// needs and its time under it. A press reports the row (its owner keeps one row pressed); a double
// click hands on the article's address. GUI thread.
class CNewsInfoItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CNewsInfoItem(QWidget* parent);

    void setHeadline(const QString& text);
    void setTime(const QString& text);
    // The relative address "details?informationId=%1" of the article.
    void setArticleAddress(const QString& address);
    const QString& articleAddress() const { return m_strAddress; }
    void setPressed(bool pressed);
    bool isPressed() const { return m_bPressed; }
    bool isHovered() const { return m_bHovered; }
    uicore::CLabel* headlineLabel() const { return m_pHeadline; }
    uicore::CLabel* timeLabel() const { return m_pTime; }

signals:
    void sigItemClicked();
    void sigItemDoubleClicked(QString qsRealtime_uri);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    uicore::CLabel* m_pHeadline;
    uicore::CLabel* m_pTime;
    QString m_strAddress;
    bool m_bHovered = false;
    bool m_bPressed = false;
};

}  // namespace norva::pylon::ui
