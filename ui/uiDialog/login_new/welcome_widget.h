#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}

namespace norva::pylon::ui {

// The logging-in page: greeting, the account, one or two lines of progress and "取消登录"; it
// remembers which page started the login so that a cancel goes back there. GUI thread.
class CWelcomeWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CWelcomeWidget(int pageKind, QWidget* parent = nullptr);

    // An empty second text hides the second line.
    void setStatusText(const QString& first, const QString& second);
    void setHeadline(const QString& text);
    void setLoginSource(int pageKind) { m_nLoginSource = pageKind; }
    int loginSource() const { return m_nLoginSource; }

    // The whole account text, and what the page shows of it.
    QString headline() const;
    QString shownHeadline() const;
    QString statusLine(int index) const;
    bool isSecondLineVisible() const;

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitHeadline();

    int m_nPageKind;
    QString m_sHeadline;
    int m_nLoginSource = 0;
    uicore::CLabel* m_pGreeting;
    uicore::CLabel* m_pAccount;
    uicore::CLabel* m_pLine1;
    uicore::CLabel* m_pLine2;
    uicore::CPushButton* m_pCancel;
};

}  // namespace norva::pylon::ui
