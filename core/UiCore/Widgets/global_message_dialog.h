#pragma once

#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QVector>

#include <functional>

#include "core/UiCore/Widgets/base_dialog.h"

class QTimer;

namespace norva::pylon::uicore {

class CBaseWidget;
class CCheckBox;
class CImageWidget;
class CPushButton;
class CSimpleTextWidget;

// The one notification popup of the process, kept clear of the main window area's bottom-right
// corner: a title, an icon, a content title and a text (or a two-column table), an optional
// "不再提示" check box and an optional countdown after which it hides itself. Closing only hides
// it; the next showMessage reuses it. Texts are drawn as plain text. GUI thread.
class CGlobalMessageDialog : public CCustomDialog
{
    Q_OBJECT

public:
    using Rows = QVector<QPair<QString, QString>>;

    CGlobalMessageDialog(QWidget* parent, int seconds);
    ~CGlobalMessageDialog() override;

    static void showMessage(const QString& title, const QString& content, const QString& contentTitle,
                            const QString& iconKey, int seconds, int messageId, bool showCheckBox,
                            QWidget* parent = nullptr);
    static void showTipMessage(const QString& title, const Rows& rows, const QString& contentTitle,
                               const QString& iconKey, int seconds, int messageId, bool showCheckBox,
                               QWidget* parent = nullptr);
    // The popup, made with no countdown when there is none yet.
    static CGlobalMessageDialog* instance(QWidget* parent = nullptr);
    // Null until the first use.
    static CGlobalMessageDialog* existing();
    static void setAnchorPoint(const QPoint& point);
    static QPoint anchorPoint();

    void setCountdown(int seconds);
    void setContentTitle(const QString& contentTitle, const QString& iconKey);
    void setTableContent(const Rows& rows);
    void layoutContents(const QSize& size);

    int secondsLeft() const { return m_nSecondsLeft; }
    int messageId() const { return m_nMessageId; }
    CSimpleTextWidget* titleText() const { return m_pTitle; }
    CSimpleTextWidget* contentTitleText() const { return m_pContentTitle; }
    CSimpleTextWidget* contentText() const { return m_pContent; }
    CSimpleTextWidget* countdownText() const { return m_pCountdown; }
    CBaseWidget* tableContent() const { return m_pTable; }
    CCheckBox* checkBox() const { return m_pCheckBox; }
    CPushButton* closeButton() const { return m_pCloseButton; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigShowMessage(int nMessageID);
    void sigSetShowMessage(bool bCheck, QString popTitle);

public slots:
    void slotTimeout();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void show(const QString& title, const QString& contentTitle, const QString& iconKey, int seconds,
                     int messageId, bool showCheckBox, QWidget* parent, const std::function<void(CGlobalMessageDialog*)>& body);
    QString countdownCaption(int seconds) const;
    void dropTable();
    int contentWidth() const;

    CPushButton* m_pCloseButton;
    CSimpleTextWidget* m_pTitle;
    CImageWidget* m_pIcon;
    CSimpleTextWidget* m_pContentTitle;
    CSimpleTextWidget* m_pContent;
    CSimpleTextWidget* m_pCountdown;
    CBaseWidget* m_pTable = nullptr;
    QTimer* m_pTimer;
    int m_nSecondsLeft;
    int m_nTitleHeight;
    int m_nMessageId = -1;
    CCheckBox* m_pCheckBox;
};

}  // namespace norva::pylon::uicore
