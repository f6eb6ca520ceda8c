#pragma once

#include <QList>
#include <QSet>

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::pylon::uicore {

class CMediumNormalButton;

// A modal message box in the program's look: the standard buttons of a Qt message box with
// Chinese captions, or up to three captions of the caller's. The static operations make, run and
// answer in one call (the button's value, 0-2 for captions, 101 for the close button); every box
// they run is in the open-box list that the idle lock hides and shows (CMessageBoxList). Texts are
// drawn as plain text. GUI thread.
class CMessageBox : public CCommonDialog
{
    Q_OBJECT

public:
    enum StandardButton
    {
        Ok = 0x400,
        Save = 0x800,
        SaveAll = 0x1000,
        Open = 0x2000,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Close = 0x200000,
        Cancel = 0x400000,
        Discard = 0x800000,
        Help = 0x1000000,
        Apply = 0x2000000,
        Reset = 0x4000000,
        RestoreDefaults = 0x8000000,
    };

    CMessageBox(const QString& iconKey, const QString& title, const QString& text, int buttons, int defaultButton,
                QWidget* parent = nullptr);
    CMessageBox(const QString& iconKey, const QString& title, const QString& text, const QString& caption0,
                const QString& caption1, const QString& caption2, QWidget* parent = nullptr);
    ~CMessageBox() override;

    static int information(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                           int buttons = Ok, int defaultButton = 0, bool nonModal = false);
    static int warning(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                       int buttons = Ok, int defaultButton = 0, bool nonModal = false);
    static int question(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                        int buttons, int defaultButton);
    static int critical(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                        const QString& caption0, const QString& caption1, const QString& caption2,
                        bool closeButtonVisible);
    static int customButtons(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                             const QString& caption0, const QString& caption1, const QString& caption2,
                             bool nonModal);
    static int showStandard(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                            int buttons, bool untracked);

    // -1 always. See CMessageBoxList for what hiding and showing again do.
    static int setAllHidden(bool hide);

    const QList<CMediumNormalButton*>& buttons() const { return m_buttons; }
    const QSet<int>& buttonValues() const { return m_buttonValues; }
    CSimpleTextWidget* textWidget() const { return m_pText; }
    void setTextWidthLimit(int limit);
    void relayout();

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    // Escape closes the box as its close button does: 101, never the value of a button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void init(const QString& iconKey, const QString& title, const QString& text);
    void addButton(int value, const QString& caption, bool isDefault);
    static int runStandard(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                           int buttons, int defaultButton, bool nonModal);
    bool isOkOnly() const { return m_buttonValues.size() == 1 && m_buttonValues.contains(Ok); }

    QSet<int> m_buttonValues;
    CSimpleTextWidget* m_pText = nullptr;
    QList<CMediumNormalButton*> m_buttons;
    int m_nTextWidthLimit = 700;
    bool m_bCounted = false;
};

}  // namespace norva::pylon::uicore
