#pragma once

#include <functional>

#include "core/UiCore/Widgets/base_widget.h"

// A widget holding trade pages that fits itself to what they show: told when one is set up.
class ITradePageHost
{
public:
    virtual void fitToPages() = 0;

protected:
    ~ITradePageHost() = default;
};

// The base of every trade page: the page's table and model are built once, on the first
// activation after the main windows are up (or earlier, by the page itself, when data reaches it
// first). GUI thread.
class CCommonPage : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CCommonPage(QWidget* parent = nullptr);

    bool isSetUp() const { return m_bSetUp; }
    // Runs setupUi unless it has run, then tells the nearest host above it.
    void ensureSetUp();

    // 292 for pages of a tab page in the account overview, 0 in the trade panel.
    void setHostKind(int kind) { m_nHostKind = kind; }
    int hostKind() const { return m_nHostKind; }
    bool followsLogin() const { return m_bFollowLogin; }

    // Activation (0) before set-up runs setupUi once the UI manager runs, and is consumed.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Whether the UI manager has finished its start-up; the main program sets it (it lives above
    // this library). Unset counts as finished. GUI thread, before any page is made.
    static void setUiReady(std::function<bool()> ready);
    static bool uiReady();

protected:
    virtual void setupUi() = 0;

private:
    bool m_bSetUp = false;
    bool m_bFollowLogin = true;
    int m_nHostKind = 0;
};
