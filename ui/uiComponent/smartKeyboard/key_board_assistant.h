#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "core/UiCore/Widgets/base_dialog.h"

namespace norva::pylon::uicore {
class CImageWidget;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CStockCodeLineEdit;

// The keyboard assistant of the main windows: a small dialog at the main window's lower right
// with a code entry holding the typed character; choosing an instrument closes it and its entry's
// 5000003 reaches the main window. One per process. GUI thread.
class CKeyBoardAssistant : public uicore::CCustomDialog
{
    Q_OBJECT

public:
    static constexpr int kCloseId = 101;

    // The one assistant; made with window as parent when there is none (or it went with its
    // parent window).
    static CKeyBoardAssistant* getInstance(QWidget* window);
    static CKeyBoardAssistant* existingInstance();
    static void setAnchorArea(QPoint anchor);
    // Moves the assistant to (anchor x - width - 20, anchor y - height - 40), shows and raises it.
    static void showAtCorner(QWidget* assistant);
    // A single character goes into the entry, which opens the list; any other text is ignored.
    static void inputText(QWidget* assistant, const QString& text);
    static void hideResultList();

    // The group windows' opener: the one assistant with window as parent (when there is none yet),
    // the typed text, placed by the anchor (the window's lower right corner) and shown. closed runs
    // once, when the assistant next closes or hides.
    static void open(QWidget* window, const QString& text, const QPoint& anchor, std::function<void()> closed);
    // The main window's mouse press: hides an open assistant and its list unless the focus is in it.
    static void hideUnlessFocused();
    // The main window's re-translation: the assistant's texts, when there is one.
    static void retranslateInstance();

    explicit CKeyBoardAssistant(QWidget* parent);

    CStockCodeLineEdit* codeEdit() const { return m_pCodeEdit; }
    uicore::CSimpleTextWidget* titleText() const { return m_pTitle; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigKeyBoardClose();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void closeAssistant();
    void runClosedCallbacks();

    static QPointer<CKeyBoardAssistant> s_pInstance;
    static QPoint s_anchor;

    int m_nTitleBarHeight = 0;
    uicore::CPushButton* m_pClose = nullptr;
    uicore::CImageWidget* m_pLogo = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    CStockCodeLineEdit* m_pCodeEdit = nullptr;
    // Of the openings since the last close: each runs once.
    std::vector<std::function<void()>> m_closedCallbacks;
};

}  // namespace norva::pylon::ui
