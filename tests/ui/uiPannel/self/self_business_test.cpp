// The "常用" grids: their rows per login type, the web addresses of the entries (opened through the
// desktop, http and https only) and the switches to trading, the order history and the IPO page,
// seen by a recording host above the grid.

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "bussiness/support/system_config_fixture.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/self/self_business_widget.h"
#include "ui/uiPannel/trade/common_page.h"

namespace self_business_test {

using namespace trade_login_test;
using norva::pylon::ui::CPanelSelf;
using norva::pylon::ui::CSelfBusinessBase;
using Base = CSelfBusinessBase;

// Registers itself as the handler of three schemes, so addresses land in urls and no browser
// starts. "file" is among them to make a wrongly opened local address visible.
class CUrlRecorder : public QObject
{
    Q_OBJECT

public:
    CUrlRecorder()
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }
    // The registration holds for the whole process, so it is undone here and the next test begins
    // with the desktop's usual handling.
    ~CUrlRecorder() override
    {
        for (const char* scheme : {"https", "http", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QList<QUrl> urls;

public slots:
    // Called by name through the meta-object, as registered with the string "open". It must stay a
    // slot taking a QUrl; the compiler would not notice a rename.
    void open(const QUrl& url) { urls.append(url); }
};

// Leaves out the text and data of a message. Equality lets a test compare whole vectors, and so
// the order of messages as well.
struct CMessage
{
    std::uint32_t code;
    std::uint32_t w;
    std::uint32_t l;
    bool operator==(const CMessage& other) const { return code == other.code && w == other.w && l == other.l; }
};

// Found by GoogleTest through the namespace of CMessage, so a failed comparison prints (5000011,
// 0, 2) instead of raw bytes.
inline void PrintTo(const CMessage& m, std::ostream* os)
{
    *os << "(" << m.code << ", " << m.w << ", " << m.l << ")";
}

// Stands above the grid as the overview does and keeps what reaches it.
class CRecordingHost : public norva::pylon::uicore::CBaseWidget
{
public:
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // Takes the range with both ends included and reports it as handled. Everything else goes
        // on to the base widget as usual.
        if (code >= 5000011 && code <= 5000019) {
            messages.push_back({code, w, l});
            return true;
        }
        return norva::pylon::uicore::CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    std::vector<CMessage> messages;
};

// Language and login type live in a process-wide configuration, so SetUp gives the login type and
// base address known values and TearDown puts language and login type back to 0.
class SelfBusinessTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        CCommonPage::setUiReady(nullptr);
        useBase("https://x.example/");
        setLoginType(0);
    }
    void TearDown() override
    {
        user()->setLanguage(0);
        setLoginType(0);
        TradeLoginTest::TearDown();
    }

    static norva::pylon::cfg::CUserConfigureItem* user()
    {
        return norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    }
    // The login type is kept in the company field: 0 for a personal login, 1 for an enterprise
    // one.
    static void setLoginType(int type) { user()->setCompany(type); }
    static void useBase(const std::string& base)
    {
        bussiness_test::SystemConfig config;
        // Loads a whole configuration with this one address in it. The key must keep exactly this
        // spelling to be found.
        config.otherUrls = {{"self_bussiness_url", base}};
        bussiness_test::loadSystemConfig(config);
    }

    // The rows come from createGrid(), so login type and base address are set before this call.
    // With a host as parent the unique_ptr still owns the grid: declare the host first, so that
    // the grid is destroyed before it and not deleted twice.
    template <class Grid>
    std::unique_ptr<Grid> grid(CRecordingHost* host = nullptr)
    {
        auto made = std::make_unique<Grid>(host, services());
        made->createGrid();
        return made;
    }

    // Hands the entry's id straight to the grid, which therefore need not be shown.
    static void click(Base& grid, int id) { grid.handleMsg(5, static_cast<std::uint32_t>(id), 0, QString(), nullptr); }
};

TEST_F(SelfBusinessTest, TheDepositAddressCarriesTheInterfaceLanguage)
{
    CUrlRecorder recorder;
    // Only language 1 gives zh-hant; both 0 and 2 end at zh-hans.
    const std::pair<int, const char*> cases[] = {
        {1, "https://x.example/deposit?source=pc&lang=zh-hant"},
        {0, "https://x.example/deposit?source=pc&lang=zh-hans"},
        {2, "https://x.example/deposit?source=pc&lang=zh-hans"},
    };
    for (const auto& [language, expected] : cases) {
        user()->setLanguage(language);
        auto hk = grid<norva::pylon::ui::CSelfHKStockBusinessWidget>();
        recorder.urls.clear();
        click(*hk, Base::Deposit);
        ASSERT_EQ(recorder.urls.size(), 1) << language;
        EXPECT_EQ(recorder.urls.front(), QUrl(QString::fromLatin1(expected))) << language;
        EXPECT_EQ(recorder.urls.front().host(), QStringLiteral("x.example"));
        EXPECT_EQ(recorder.urls.front().path(), QStringLiteral("/deposit"));
    }
}

TEST_F(SelfBusinessTest, AnAddressThatIsNotHttpOpensNothing)
{
    CUrlRecorder recorder;
    for (const char* base : {"file:///etc/", "javascript:alert(1)//", ""}) {
        useBase(base);
        auto fx = grid<norva::pylon::ui::CSelfFxBusinessWidget>();
        click(*fx, Base::Deposit);
        click(*fx, Base::QuoteService);
        EXPECT_TRUE(recorder.urls.isEmpty()) << base;
    }
}

TEST_F(SelfBusinessTest, RowsFollowTheGridAndTheLoginType)
{
    using Rows = std::array<QList<int>, 4>;
    struct Case
    {
        // A factory and not a finished grid: the rows depend on the login type, which the loop
        // sets before it calls this.
        std::function<std::unique_ptr<Base>()> make;
        int loginType;
        Rows rows;
    };
    auto hk = [this] { return std::unique_ptr<Base>(grid<norva::pylon::ui::CSelfHKStockBusinessWidget>()); };
    auto us = [this] { return std::unique_ptr<Base>(grid<norva::pylon::ui::CSelfUSStockBusinessWidget>()); };
    auto fut = [this] { return std::unique_ptr<Base>(grid<norva::pylon::ui::CSelfFutureBusinessWidget>()); };
    auto fx = [this] { return std::unique_ptr<Base>(grid<norva::pylon::ui::CSelfFxBusinessWidget>()); };
    const QList<int> trade{40010, 40011};
    const QList<int> funds{40012, 40013, 40014, 40015, 40016};
    const QList<int> enterpriseFunds{40012, 40016};
    // For a personal login 40023 is on the Hong Kong grid only and 40022 on Hong Kong and forex.
    // An enterprise login gives all four grids the same rows, with the last one empty.
    const Case cases[] = {
        {hk, 0, {trade, funds, {40018, 40019, 40020, 40022}, {40023, 40025}}},
        {us, 0, {trade, funds, {40018, 40019, 40020}, {40025}}},
        {fut, 0, {trade, funds, {40018, 40019}, {40025}}},
        {fx, 0, {trade, funds, {40018, 40019, 40020, 40022}, {40025}}},
        {hk, 1, {trade, enterpriseFunds, {40019}, {}}},
        {us, 1, {trade, enterpriseFunds, {40019}, {}}},
        {fut, 1, {trade, enterpriseFunds, {40019}, {}}},
        {fx, 1, {trade, enterpriseFunds, {40019}, {}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        setLoginType(c.loginType);
        const auto made = c.make();
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(made->rowEntries(row), c.rows[static_cast<size_t>(row)]) << index << " row " << row;
        }
        // An enterprise login has no entries in the last row, and its label is then not created at
        // all, so the lookup gives null.
        EXPECT_EQ(made->groupLabel(Base::ServicesGroup) != nullptr, c.loginType == 0) << index;
        // A button exists for exactly the entries placed.
        for (int id : {40010, 40011, 40012, 40013, 40014, 40015, 40016, 40018, 40019, 40020, 40022, 40023, 40025}) {
            // Worked out from the expected rows: for Hong Kong with an enterprise login, 40016 is
            // placed and must have a button, while 40013 must give null.
            bool placed = false;
            for (const QList<int>& row : c.rows) {
                placed = placed || row.contains(id);
            }
            EXPECT_EQ(made->entryButton(id) != nullptr, placed) << index << " " << id;
        }
        ++index;
    }
    setLoginType(0);
    const auto hkGrid = grid<norva::pylon::ui::CSelfHKStockBusinessWidget>();
    EXPECT_EQ(hkGrid->groupLabel(Base::TradeGroup)->text(), QStringLiteral("交\n易"));
    EXPECT_EQ(hkGrid->entryButton(Base::Deposit)->text(), QStringLiteral("存入资金"));
    EXPECT_EQ(hkGrid->entryButton(Base::Deposit)->size(), QSize(130, 50));
    EXPECT_EQ(hkGrid->title(), QStringLiteral("常用"));
}

TEST_F(SelfBusinessTest, TradeAndOrderHistoryFollowOnlyWithAnAccountOfTheMarket)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}, {"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    CRecordingHost host;
    auto futures = grid<norva::pylon::ui::CSelfFutureBusinessWidget>(&host);
    auto us = grid<norva::pylon::ui::CSelfUSStockBusinessWidget>(&host);
    auto fx = grid<norva::pylon::ui::CSelfFxBusinessWidget>(&host);

    click(*futures, Base::Trade);
    // The switch to the trade page is sent even so; only the message that should follow it is left
    // out.
    EXPECT_EQ(host.messages, (std::vector<CMessage>{{5000011, 0, 2}})) << "no current futures account";
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    host.messages.clear();
    click(*futures, Base::Trade);
    click(*us, Base::OrderHistory);
    click(*fx, Base::Trade);
    // Futures trading gives 5000011 and then 5000017, the US history 5000011 and then 5000018.
    // Forex adds its 5000011 alone, because no forex account is current.
    EXPECT_EQ(host.messages, (std::vector<CMessage>{{5000011, 0, 2},
                                                    {5000017, 0, 2},
                                                    {5000011, 0, 2},
                                                    {5000018, 0, 1},
                                                    {5000011, 0, 2}}));
    host.messages.clear();
    auto hk = grid<norva::pylon::ui::CSelfHKStockBusinessWidget>(&host);
    click(*hk, Base::IpoSubscription);
    EXPECT_EQ(host.messages, (std::vector<CMessage>{{5000011, 0, 1}, {5000019, 0, 0}}));
}

TEST_F(SelfBusinessTest, TheBankSubAccountEntryFollowsAMainlandPhone)
{
    // The prefix is compared as text from its start: "8613800000000" begins with 86 and counts,
    // "852" does not, and neither does "+86", as the plus sign is not skipped.
    const std::pair<const char*, bool> cases[] = {{"86", true}, {"8613800000000", true}, {"852", false}, {"", false},
                                                  {"+86", false}};
    for (const auto& [prefix, shown] : cases) {
        // Changes a copy and sets it as the new record, so the shared one that others may hold
        // stays as it was.
        auto record = std::make_shared<dc::CUserConfigInfo>(*m_user->getAccountInfo());
        record->set_premobile(prefix);
        m_user->setAccountInfo(record);
        CPanelSelf panel(0, nullptr, services(), true);
        for (int market = 0; market < 4; ++market) {
            auto* button = panel.businessGrid(market)->entryButton(Base::BankSubAccount);
            ASSERT_NE(button, nullptr);
            // isHidden() and not isVisible(): the panel is never shown, so isVisible() would be
            // false for every prefix. Unlike the entries left out by login type, this button
            // exists in each case.
            EXPECT_EQ(!button->isHidden(), shown) << prefix << " market " << market;
        }
    }
}

TEST_F(SelfBusinessTest, ALanguageChangeRetextsTheGridAndTheNextAddress)
{
    CUrlRecorder recorder;
    // Built before the language changes, so it starts with the old texts and has to be given new
    // ones in place.
    auto hk = grid<norva::pylon::ui::CSelfHKStockBusinessWidget>();
    useLanguage(QStringLiteral("zh_HK"));
    // The address follows this setting, separate from the interface texts switched on the line
    // above.
    user()->setLanguage(1);
    hk->retranslateUi();
    EXPECT_EQ(hk->entryButton(Base::OrderHistory)->text(), QStringLiteral("訂單歷史"));
    EXPECT_EQ(hk->groupLabel(Base::FundsGroup)->text(), QStringLiteral("資\n金"));
    click(*hk, Base::Withdraw);
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front(), QUrl(QStringLiteral("https://x.example/withdrawal?source=pc&lang=zh-hant")));
}

// A grid keeps the height its rows take (within its 340 px), for a personal and an enterprise
// login: at that height no group label or button lies over the next row's.
TEST_F(SelfBusinessTest, TheGridKeepsItsRowsApart)
{
    for (int type : {0, 1}) {
        setLoginType(type);
        auto hk = grid<norva::pylon::ui::CSelfHKStockBusinessWidget>();
        // An enterprise login leaves the fourth row empty. Three rows need 40 + 20 + 150 + 30 + 37
        // = 277 px; four need 342 px, which the limit cuts to 340.
        const int rows = type == 0 ? 4 : 3;
        // The title bar and its gap, the rows of 50 px 15 px apart, the bottom margin.
        EXPECT_EQ(hk->minimumHeight(), std::min(40 + 20 + rows * 50 + (rows - 1) * 15 + 37, 340)) << type;
        // The smallest height allowed is where rows would first run into each other. The grid is
        // also shown, since the loop below takes visible children only.
        hk->resize(900, hk->minimumHeight());
        hk->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(hk.get()));
        QList<QRect> boxes;
        for (QWidget* child : hk->findChildren<QWidget*>()) {
            const bool label = child->objectName() == QStringLiteral("self_business_group");
            if (child->isVisible() && (label || child->objectName().startsWith(QStringLiteral("self_business_entry_")))) {
                // A label stands in its background box.
                QWidget* box = label ? child->parentWidget() : child;
                // Brings all boxes into the grid's coordinates. Their own positions are relative
                // to different parents and could not be compared.
                boxes.append(QRect(box->mapTo(hk.get(), QPoint(0, 0)), box->size()));
            }
        }
        // At least a label and one entry per row: 8 boxes for four rows, 6 for three. If the
        // object names changed, the loops below would otherwise pass with nothing to compare.
        ASSERT_GE(boxes.size(), rows * 2) << type;
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].bottom(), hk->height()) << type;
            // Starting at i + 1 takes each pair once and never compares a box with itself.
            for (int j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << type << ": " << i << " over " << j;
            }
        }
    }
}

}  // namespace self_business_test

#include "self_business_test.moc"
