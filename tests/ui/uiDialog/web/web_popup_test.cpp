/*
 * Drives a popup that loads web pages and downloads and shows PDFs, using a real web engine and a
 * small local server. The fixture writes a two-page PDF to a temporary folder and starts a peer
 * process told to use that folder; the tests then build addresses from the peer's port. Results
 * are checked from several sides: the popup's own state, the request lines the peer prints, and
 * the files in the download folder. Page loads and downloads finish while the event loop runs, so
 * the tests wait in timed loops. Some cases open PDF files directly, without the peer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineDownloadItem>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest/QTest>

#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "peers/peak_rss.h"
#include "peers/peer_process.h"
#include "support/spin_until.h"
#include "support/web_engine_test_env.h"
#include "ui/common/h5helper.h"
#include "ui/uiDialog/web/nvWebDlg.h"
#include "ui/uiDialog/web/pdf_document.h"
#include "ui/uiDialog/web/pdf_widget.h"
#include "ui/uiDialog/web/web_popup_owner.h"

namespace {

// The set-up runs as a side effect of initialising this constant, ahead of the test bodies below;
// none of them calls it again.
const bool kWebEngineSetUp = norva::test::setUpWebEngineForTest(norva::test::WebEngineHome::Own);

using norva::pylon::ui::CNvWebPopup;
using norva::pylon::ui::CPdfDocument;
using norva::test::CPeerProcess;

// Writes a PDF of that many pages (points) with the tests' Python script.
QString makePdf(const QString& folder, const QString& name, int pages, int width = 595, int height = 842)
{
    const QString path = folder + "/" + name;
    // execute() blocks until the script ends, so the file has been written before its path goes
    // back to the caller.
    QProcess::execute(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(NORVA_SOURCE_DIR "/tests/peers/make_pdf.py"), path,
                       QString::number(pages), QString::number(width), QString::number(height)});
    return path;
}

// The pixel sizes mutool draws the pages at 108 dpi (150 % of 72), read from the PNG headers.
QList<QSize> mutoolSizes(const QString& pdf, int pages)
{
    // The drawn PNGs live only as long as this function; their sizes are all that leaves it.
    QTemporaryDir out;
    // mutool itself replaces %d with the page number, counting from 1, which is why the loop below
    // starts at 1 too.
    QProcess::execute(QStringLiteral("mutool"),
                      {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                       QStringLiteral("108"), QStringLiteral("-o"), out.path() + "/p%d.png", pdf});
    QList<QSize> sizes;
    // The first missing image ends the loop, so a failed drawing gives a shorter list. Callers
    // must check the list's length before they index it.
    for (int i = 1; i <= pages; ++i) {
        QFile png(out.path() + QStringLiteral("/p%1.png").arg(i));
        if (!png.open(QIODevice::ReadOnly)) {
            break;
        }
        // 24 bytes reach just past the two sizes: the 8-byte signature, then 4 bytes of chunk
        // length and 4 of chunk type, the width at 16 and the height at 20.
        const QByteArray head = png.read(24);
        // Reads four bytes, highest first: 00 00 04 EF is 4 * 256 + 239 = 1263. The cast to uchar
        // matters where char is signed, since EF would otherwise be extended with one bits and
        // spoil the result.
        const auto be = [&head](int at) {
            return (static_cast<uchar>(head[at]) << 24) | (static_cast<uchar>(head[at + 1]) << 16) |
                   (static_cast<uchar>(head[at + 2]) << 8) | static_cast<uchar>(head[at + 3]);
        };
        sizes.append(QSize(be(16), be(20)));
    }
    return sizes;
}

// Answers the popup's error box with OK and keeps its text.
class CBoxAnswerer : public QObject
{
public:
    CBoxAnswerer()
    {
        // Polling finds a box even while it runs a modal loop of its own, because timers keep
        // firing inside that loop. The cast gives null for no modal widget and for one of another
        // type, so other dialogs are left alone.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box =
                    qobject_cast<norva::pylon::uicore::CMessageBox*>(QApplication::activeModalWidget())) {
                // The text, parent and place are read before done(), while the box is still up.
                // The three lists grow together, so one index describes one box.
                m_texts.append(box->textWidget()->text());
                m_parents.append(box->parentWidget());
                m_places.append(box->frameGeometry());
                box->done(norva::pylon::uicore::CMessageBox::Ok);
            }
        });
        m_timer.start(50);
    }
    QStringList m_texts;
    // QPointer turns null if a parent is destroyed before the test compares it, so no stale
    // address is matched.
    QList<QPointer<QWidget>> m_parents;
    QList<QRect> m_places;

private:
    // Declared after the lists, so it is destroyed before them and its handler cannot write to a
    // list that is gone.
    QTimer m_timer;
};

// googletest builds a new fixture for each case, so each one gets its own peer, its own PDF folder
// and request counts that start at zero.
class WebPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makePdf(m_pdfs.path(), QStringLiteral("a4.pdf"), 2);
        // The addresses of url() need the peer's port, so a case stops here when there is none.
        ASSERT_GT(m_peer.port(), 0);
        // The download folder belongs to the popup class, not to one test. Files left by an
        // earlier case would spoil the exact file lists compared below.
        QDir(CNvWebPopup::downloadFolder()).removeRecursively();
    }
    QString url(const QString& rest) const
    {
        // The rest goes in last, so no further arg() call scans the "%25" that one test puts in
        // it.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_peer.port()).arg(rest);
    }
    // The peer's "get PATH" lines so far, read while the event loop runs.
    int gets(const std::string& path)
    {
        // Reads until 20 ms bring no line. The lines are kept in m_lines, so asking for one path
        // does not lose the requests of another, and each count covers the whole case so far.
        for (std::string line = m_peer.readLine(std::chrono::milliseconds(20)); !line.empty();
             line = m_peer.readLine(std::chrono::milliseconds(20))) {
            m_lines.push_back(line);
        }
        int n = 0;
        for (const std::string& line : m_lines) {
            // The whole line must match, with or without a blank at its end. The tests therefore
            // pass the path without its query: "/pdf/a4.pdf" also counts a request made with
            // "?hold=1500".
            n += line == "get " + path || line == "get " + path + " " ? 1 : 0;
        }
        return n;
    }
    static QStringList downloads()
    {
        // Hidden files are listed too, so a partial file under a hidden name would show up. A
        // folder that does not exist gives an empty list.
        return QDir(CNvWebPopup::downloadFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    // Must stay declared before m_peer, whose initialiser reads this folder's path. The PDF itself
    // is written later, in SetUp().
    QTemporaryDir m_pdfs;
    CPeerProcess m_peer{"web_peer.js", {"--pdf-dir", m_pdfs.path().toStdString()}};
    std::vector<std::string> m_lines;
};

TEST(WebPopupNamesTest, SavedNamesArePlainFileNamesAndAddressesWebOnes)
{
    using norva::pylon::ui::safeDownloadName;
    // Only the part after the last slash is kept, and "folder/", "..", "." and blanks leave no
    // usable name, so the fallback is taken. A no-break space becomes a plain blank whether it
    // comes as the character or as its percent-encoded UTF-8 bytes.
    const std::pair<const char*, const char*> rows[] = {
        {"offering_document.pdf", "offering_document.pdf"},
        {"a/b/c.pdf", "c.pdf"},
        {"../x.pdf", "x.pdf"},
        {"..", "download.pdf"},
        {".", "download.pdf"},
        {"", "download.pdf"},
        {"folder/", "download.pdf"},
        {"  ", "download.pdf"},
        {"招股书%C2%A0第一部分.pdf", "招股书 第一部分.pdf"},
        {"招股书\u00a0第二部分.pdf", "招股书 第二部分.pdf"},
    };
    for (const auto& [suggested, saved] : rows) {
        EXPECT_EQ(safeDownloadName(QString::fromUtf8(suggested)), QString::fromUtf8(saved)) << suggested;
    }
    // 304 characters are more than the 255 bytes a file name may usually have. The name is
    // replaced by the fallback, not shortened.
    EXPECT_EQ(safeDownloadName(QString(300, QLatin1Char('a')) + ".pdf"), "download.pdf");

    using norva::pylon::ui::isWebAddress;
    EXPECT_TRUE(isWebAddress(QUrl("https://news.example.test/a.pdf")));
    EXPECT_TRUE(isWebAddress(QUrl("HTTP://127.0.0.1:1/a")));
    for (const char* other : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "ftp://h/x",
                              "/relative", "http://", ""}) {
        EXPECT_FALSE(isWebAddress(QUrl(QString::fromUtf8(other)))) << other;
    }
}

TEST_F(WebPopupTest, ThePopupStartsNoWebEngineUntilItsFirstPage)
{
    // The engine context is one per process, so its absence can be tested only while no earlier
    // case has made one.
    if (norva::pylon::uicore::webEngineContextCreated()) {
        GTEST_SKIP() << "an earlier case showed a page";
    }
    CNvWebPopup popup;
    EXPECT_EQ(popup.webView(), nullptr);
    EXPECT_FALSE(norva::pylon::uicore::webEngineContextCreated());
    popup.openUrl(url("/privacy_policy"));
    // The view exists as soon as openUrl() returns; only the request itself has to be waited for.
    ASSERT_NE(popup.webView(), nullptr);
    EXPECT_TRUE(norva::pylon::uicore::webEngineContextCreated());
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/privacy_policy") == 1; }, 20000));
}

TEST_F(WebPopupTest, APdfIsDownloadedOnceAndShownPageByPage)
{
    CNvWebPopup popup;
    // The test relies on the hold to keep the transfer in PdfDownloading long enough for the two
    // repeated asks below.
    const QString address = url("/pdf/a4.pdf?hold=1500");
    popup.openPdfUrl(address, QStringLiteral("示例招股书"));
    EXPECT_EQ(popup.pdfState(), CNvWebPopup::PdfRequested);
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfDownloading); }, 20000))
        << popup.pdfState();
    // Asking again for an address already being fetched must join the running download. The count
    // of one request after the PDF is shown proves it.
    popup.openPdfUrl(address, QStringLiteral("示例招股书"));
    popup.openPdfUrl(address, QStringLiteral("示例招股书"));
    EXPECT_FALSE(downloads().contains("a4.pdf")) << "the name is taken only when complete";
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 20000))
        << popup.pdfState();
    EXPECT_EQ(gets("/pdf/a4.pdf"), 1);
    // The exact list also proves that no partial file is left beside the finished one.
    EXPECT_EQ(downloads(), QStringList{"a4.pdf"});
    // The joined path has no slash of its own, so downloadFolder() has to end with one.
    EXPECT_EQ(popup.filePath(), CNvWebPopup::downloadFolder() + "a4.pdf");
    EXPECT_FALSE(popup.isVisible()) << "the popup itself stays hidden for a PDF";

    auto* view = popup.pdfWidget();
    ASSERT_TRUE(norva::test::spinUntil([&] { return view->isVisible(); }));
    EXPECT_EQ(view->size(), QSize(948, 900));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("示例招股书"));
    auto* column = view->column();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->pageCount(), 2);
    // A second renderer gives the expected page sizes, so the check does not rest only on the
    // number written below.
    const QList<QSize> oracle = mutoolSizes(m_pdfs.path() + "/a4.pdf", 2);
    ASSERT_EQ(oracle.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // 595 x 842 points at 150 % are 892.5 x 1263, and the half pixel is rounded up to 893.
        EXPECT_EQ(column->pageImage(i).size(), QSize(893, 1263)) << i;
        EXPECT_EQ(column->pageImage(i).size(), oracle.at(i)) << i;
    }
    // Drawn: the band of the first page is blue, its margin white.
    const QImage page = column->pageImage(0);
    // Pixel row 150 lies 100 points below the page's top at this scale.
    EXPECT_EQ(page.pixelColor(page.width() / 2, 150), QColor(51, 102, 204));
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The view is centred on the whole screen: on one of 1920 x 1080 at the origin, y is (1080 -
    // 900) / 2 = 90 and x is 960 - 474 = 486.
    EXPECT_EQ(view->y(), screen.top() + (screen.height() - 900) / 2);
    EXPECT_EQ(view->x(), screen.left() + screen.width() / 2 - 948 / 2);

    // Again once shown: the view comes back, nothing is fetched.
    view->hide();
    popup.openPdfUrl(address, QStringLiteral("示例招股书"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return view->isVisible(); }));
    // A wrong second request would need time to reach the peer, so the count is read only after
    // this pause.
    QTest::qWait(300);
    EXPECT_EQ(gets("/pdf/a4.pdf"), 1);

    // Progress: 512 of 1024 is 50; a total of 0 changes nothing.
    popup.slotDownloadProgress(512, 1024);
    EXPECT_EQ(popup.progressValue(), 50);
    popup.slotDownloadProgress(10, 0);
    EXPECT_EQ(popup.progressValue(), 50);
}

TEST_F(WebPopupTest, BrokenAndCutDownloadsFailAndLeaveNoFile)
{
    CNvWebPopup popup;
    CBoxAnswerer answerer;
    struct Row
    {
        const char* name;
        const char* query;
    };
    const Row rows[] = {
        {"not a PDF", "/pdf/a4.pdf?body=text&name=bad.pdf"},
        {"cut mid-body", "/pdf/a4.pdf?stall=300&name=cut.pdf"},
    };
    for (const Row& row : rows) {
        // The popup may still be in PdfFailed from the row before. Emptying the list makes the
        // wait for exactly one text prove that this row had its own failure.
        answerer.m_texts.clear();
        popup.openPdfUrl(url(QString::fromUtf8(row.query)), QStringLiteral("坏文件"));
        ASSERT_TRUE(norva::test::spinUntil(
            [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfFailed); }, 30000))
            << popup.pdfState();
        ASSERT_TRUE(norva::test::spinUntil([&] { return answerer.m_texts.size() == 1; }, 5000))
            << answerer.m_texts.size();
        EXPECT_EQ(answerer.m_texts.first(), QStringLiteral("文件打开失败，重新打开或稍后再试试哦~"))
            << row.name;
        QTest::qWait(300);
        EXPECT_TRUE(downloads().isEmpty()) << row.name << ": " << downloads().join(',').toStdString();
    }
    // A good document after them opens.
    popup.openPdfUrl(url("/pdf/a4.pdf?name=good.pdf"), QStringLiteral("好文件"));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 30000))
        << popup.pdfState();
    EXPECT_EQ(downloads(), QStringList{"good.pdf"});

    // "%C2%A0" in the offered name is saved as a blank.
    popup.openPdfUrl(url("/pdf/a4.pdf?name=offering%25C2%25A0part1.pdf"), QStringLiteral("x"));
    // In the address "%25" stands for "%", so one decoding gives the name with "%C2%A0" in it. The
    // popup was already in PdfShown, so this wait needs openPdfUrl() to leave that state at once.
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 30000));
    EXPECT_EQ(popup.filePath(), CNvWebPopup::downloadFolder() + "offering part1.pdf")
        << popup.filePath().toStdString();

    // A name that climbs out of the folder is saved inside it.
    popup.openPdfUrl(url("/pdf/a4.pdf?name=../x.pdf"), QStringLiteral("x"));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 30000))
        << popup.pdfState();
    // The prefix alone would also fit a path such as the folder followed by "../x.pdf", so the
    // next check allows no further slash after it.
    EXPECT_TRUE(popup.filePath().startsWith(CNvWebPopup::downloadFolder())) << popup.filePath().toStdString();
    EXPECT_FALSE(popup.filePath().mid(CNvWebPopup::downloadFolder().size()).contains('/'));
    EXPECT_FALSE(QFile::exists(CNvWebPopup::downloadFolder() + "../x.pdf"));

    // Addresses other than http and https are not loaded.
    popup.openPdfUrl(QStringLiteral("file:///etc/passwd"), QStringLiteral("x"));
    // A refused address leaves the state of the last document as it was; it does not count as a
    // failed download.
    EXPECT_EQ(popup.pdfState(), CNvWebPopup::PdfShown);
    const QUrl before = popup.webView()->url();
    popup.openUrl(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(popup.webView()->url(), before);

    // Every ended download has left the profile: one kept to the engine's teardown crashes it.
    // (The engine resumes the cut one by itself; those still going are deleted before it.)
    QWebEngineProfile* profile = popup.webView()->page()->profile();
    // Counts only finished items, searching the profile's children afresh on each call. A download
    // still going is not counted, so it cannot hold up the wait below.
    const auto ended = [profile] {
        int count = 0;
        for (const auto* item : profile->findChildren<QWebEngineDownloadItem*>()) {
            count += item->isFinished() ? 1 : 0;
        }
        return count;
    };
    EXPECT_TRUE(norva::test::spinUntil([&] { return ended() == 0; }, 5000)) << ended();
}

// The window the trader works in, a panel group's main window: the popup's boxes are placed on it
// (on the active window when there is one; here the engine's windows may take the activation).
class CMainWindowStandIn : public QWidget, public norva::pylon::uicore::IDockWindow
{
public:
    CMainWindowStandIn() : norva::pylon::uicore::IDockWindow(0, true)
    {
        setWindowTitle(QStringLiteral("main"));
        // The fixed size leaves ample room for the box, which must lie wholly inside this window's
        // frame.
        setGeometry(260, 180, 900, 640);
        show();
        activateWindow();
        // The result is not tested, because the boxes must find this window even when another one
        // holds the activation.
        QTest::qWaitForWindowActive(this, 10000);
    }
};

TEST_F(WebPopupTest, EveryFailedRequestEndsInTheBoxOverTheMainWindowAndMayBeAskedAgain)
{
    // Declared first and so destroyed last: the window outlives the popup and the boxes placed on
    // it.
    CMainWindowStandIn main;
    CNvWebPopup popup;
    CBoxAnswerer answerer;
    struct Row
    {
        const char* name;
        const char* path;
        const char* logged;  // the stand-in's line of the request
    };
    const Row rows[] = {
        // The broker has no such document: 404 with a page.
        {"missing", "/pdf/missing_document.pdf", "/pdf/missing_document.pdf"},
        // A page, not a download.
        {"a page", "/privacy_policy", "/privacy_policy"},
    };
    // A running total, as the texts are not cleared here: two rows asked twice make 4, the timeout
    // makes 5, and the good document must leave it at 5.
    int boxes = 0;
    for (const Row& row : rows) {
        // The second ask shows that a failed address is not remembered as done: it must bring a
        // new request and a new box.
        for (int ask = 1; ask <= 2; ++ask) {
            popup.openPdfUrl(url(QString::fromUtf8(row.path)), QStringLiteral("缺失的招股书"));
            ASSERT_TRUE(norva::test::spinUntil(
                [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfFailed); }, 30000))
                << row.name << " " << ask << ": " << popup.pdfState();
            ++boxes;
            ASSERT_TRUE(norva::test::spinUntil([&] { return answerer.m_texts.size() == boxes; }, 10000))
                << row.name << " " << ask << ": " << answerer.m_texts.size();
            EXPECT_EQ(answerer.m_texts.last(), QStringLiteral("文件打开失败，重新打开或稍后再试试哦~")) << row.name;
            EXPECT_EQ(answerer.m_parents.last(), &main) << row.name;
            // Placed by the dialog on its parent's middle before its text settles its size.
            const QPoint centre = answerer.m_places.last().center();
            EXPECT_TRUE(main.frameGeometry().contains(answerer.m_places.last())) << row.name;
            // Adds the distances across and down: a box 20 px to the side and 30 px low gives 50
            // and passes.
            EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 60)
                << row.name << ": box at " << centre.x() << "," << centre.y();
            // Each ask is a request of its own at the server.
            EXPECT_TRUE(norva::test::spinUntil([&] { return gets(row.logged) == ask; }, 5000))
                << row.name << " " << ask << ": " << gets(row.logged);
        }
    }
    EXPECT_TRUE(downloads().isEmpty()) << downloads().join(',').toStdString();

    // No answer within the time: the same box, and the late answer makes no file.
    popup.setAnswerTimeoutMs(1500);
    // The peer is asked to answer after 5000 ms while the popup waits 1500, so the failure can
    // only come from the popup's own limit.
    QElapsedTimer clock;
    clock.start();
    popup.openPdfUrl(url("/pdf/a4.pdf?delay=5000&name=late.pdf"), QStringLiteral("迟到"));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfFailed); }, 30000))
        << popup.pdfState();
    // The 100 ms of slack allow for a timer that fires early, as Qt's coarse timers may by 5 %,
    // here 75 ms.
    EXPECT_GE(clock.elapsed(), 1400);
    ++boxes;
    ASSERT_TRUE(norva::test::spinUntil([&] { return answerer.m_texts.size() == boxes; }, 10000));
    // The failure came after about 1.5 s, so this pause runs to about 6.5 s, past the late answer
    // at 5 s.
    QTest::qWait(5000);
    EXPECT_TRUE(downloads().isEmpty()) << downloads().join(',').toStdString();

    // A good document after them opens.
    popup.setAnswerTimeoutMs(CNvWebPopup::kAnswerTimeoutMs);
    popup.openPdfUrl(url("/pdf/a4.pdf"), QStringLiteral("好文件"));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 30000))
        << popup.pdfState();
    EXPECT_EQ(answerer.m_texts.size(), boxes);
}

TEST_F(WebPopupTest, ThePdfViewTakesItsKeysAtOnce)
{
    CNvWebPopup popup;
    // openPdf() takes a local file and needs no peer; the view and its page column are there when
    // it returns.
    ASSERT_TRUE(popup.openPdf(m_pdfs.path() + "/a4.pdf", QStringLiteral("键")));
    auto* view = popup.pdfWidget();
    auto* column = view->column();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view, 30000));
    auto* bar = view->scrollArea()->verticalBar();
    ASSERT_TRUE(norva::test::spinUntil([&] { return bar->isVisible(); }, 5000));
    // focusWidget() names the focus inside the view, so the check does not need the view to be the
    // active window.
    ASSERT_TRUE(norva::test::spinUntil([&] { return view->focusWidget() == column; }, 5000))
        << "the column has the focus when the view shows";
    QTest::keyClick(column, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageSize());
    // The column is moved up by exactly the bar's value, so the two must agree after every kind of
    // scrolling.
    EXPECT_EQ(column->y(), -bar->value());
    QTest::keyClick(column, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->pageSize() + norva::pylon::ui::CPdfPageColumn::kLineStep);
    QTest::keyClick(column, Qt::Key_Up);
    EXPECT_EQ(bar->value(), bar->pageSize());
    QTest::keyClick(column, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(column->y(), -bar->maximum());
    QTest::keyClick(column, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageSize());
    QTest::keyClick(column, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(column->y(), 0);

    // Elsewhere, then a click on a page: the column has the focus again.
    bar->setFocus();
    ASSERT_EQ(view->focusWidget(), bar);
    // The Home key above put the column back at 0, so a point 100 px down lies in the visible
    // part.
    QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, QPoint(column->width() / 2, 100));
    EXPECT_EQ(view->focusWidget(), column);
    QTest::keyClick(column, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A PDF asked for while a dialog runs modal: a view of its own would be blocked under that dialog
// (its Escape and close button unanswered), so it runs modal above it; closed, it gives the dialog
// back the screen and the keys, and nothing modal is left behind it.
TEST_F(WebPopupTest, APdfViewOverAModalDialogTakesTheKeysAndGivesThemBack)
{
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 30000));
    CNvWebPopup popup;
    popup.openPdfUrl(url("/pdf/a4.pdf"), QStringLiteral("示例招股书"));
    auto* view = popup.pdfWidget();
    ASSERT_TRUE(norva::test::spinUntil([&] { return view->isVisible(); }, 20000)) << popup.pdfState();
    // Qt gives input to the modal widget opened last, so being the active one means that the view
    // is not blocked by the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), view);

    view->close();
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    // Modality changes within close(), but activation comes from the window system and has to be
    // waited for.
    ASSERT_TRUE(norva::test::spinUntil([&] { return QApplication::activeWindow() == &dialog; }, 10000));

    // Without a dialog the view asked for by a page stays a window of its own.
    dialog.hide();
    popup.openPdfUrl(url("/pdf/a4.pdf"), QStringLiteral("示例招股书"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return view->isVisible(); }, 20000));
    // This view ran modal a moment ago, so the modality must be taken off again when it is shown
    // without a dialog.
    EXPECT_EQ(view->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WebPopupTest, ALinkForANewWindowLoadsInThePopupsViewWhenItIsAWebAddress)
{
    CNvWebPopup popup;
    popup.openUrl(url("/privacy_policy"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/privacy_policy") == 1; }, 20000));
    auto* view = popup.webView();
    // A title means that the page has arrived, so the script below runs in a loaded document.
    ASSERT_TRUE(norva::test::spinUntil([&] { return !view->page()->title().isEmpty(); }, 20000));
    // The script opens only about:blank, yet the peer is asked for the service agreement: the
    // popup loads the link last hovered, not the address given to window.open().
    view->slotLinkHovered(url("/service_agreement"));
    view->page()->runJavaScript(QStringLiteral("window.open('about:blank', '_blank');"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/service_agreement") == 1; }, 20000));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return view->url().path() == QStringLiteral("/service_agreement"); }, 10000))
        << view->url().path().toStdString();

    view->slotLinkHovered(QStringLiteral("file:///etc/passwd"));
    view->page()->runJavaScript(QStringLiteral("window.open('about:blank', '_blank');"));
    // Nothing is expected to happen, so the test gives a wrong load 800 ms to show itself.
    QTest::qWait(800);
    EXPECT_EQ(view->url().path(), QStringLiteral("/service_agreement"));
}

TEST_F(WebPopupTest, ThePagesRequestsAreServedOncePerProcess)
{
    CNvWebPopup popup;
    norva::pylon::ui::CH5Helper helper(nullptr, 1);
    // Connects the helper's signals to the popup; the emits below then stand for requests made by
    // a page.
    norva::pylon::ui::serveWebRequests(&popup, &helper);
    emit helper.sigNotfiyOpenPdf(url("/pdf/a4.pdf"), QStringLiteral("招股书"), false, 3,
                                 QStringLiteral("http://x"));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return popup.pdfState() == static_cast<int>(CNvWebPopup::PdfShown); }, 30000))
        << popup.pdfState();
    EXPECT_EQ(gets("/pdf/a4.pdf"), 1);

    emit helper.sigNotfiyStartNvWeb(QStringLiteral("file:///etc/passwd"), QString(), QString(), 3, QString());
    EXPECT_FALSE(popup.isVisible());
    emit helper.sigNotfiyStartNvWeb(url("/privacy_policy"), QStringLiteral("隐私"), QString(), 3, QString());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("隐私"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/privacy_policy") == 1; }, 20000));
    // The settings dialog closes it through the channel's interface.
    static_cast<norva::pylon::h5::IH5Helper&>(helper).closeWeb();
    EXPECT_FALSE(popup.isVisible());
}

// What the program leaves at its end: a view's own page, a page of a widget, a page of the
// application. All go before the profile does; the views stay.
TEST(WebPagesAtTheEndTest, EveryPageLeftIsDeletedAndTheViewsStay)
{
    norva::pylon::uicore::prepareWebEngineContext();
    QWidget holder;
    auto* view = new QWebEngineView(&holder);
    QPointer<QWebEnginePage> viewPage = view->page();
    QPointer<QWebEnginePage> widgetPage = new QWebEnginePage(&holder);
    QPointer<QWebEnginePage> appPage = new QWebEnginePage(QCoreApplication::instance());
    QPointer<QWebEngineView> kept = view;
    viewPage->setHtml(QStringLiteral("<p>left</p>"));
    // At least three, as earlier cases in the same process may have left pages of their own that
    // are counted too.
    EXPECT_GE(norva::pylon::uicore::deleteLeftWebPages(), 3);
    EXPECT_TRUE(viewPage.isNull());
    EXPECT_TRUE(widgetPage.isNull());
    EXPECT_TRUE(appPage.isNull());
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(norva::pylon::uicore::deleteLeftWebPages(), 0);
}

TEST(PdfDocumentTest, ALongDocumentOpensWithPixelsForTheVisiblePagesOnly)
{
    QTemporaryDir folder;
    const QString path = makePdf(folder.path(), QStringLiteral("long.pdf"), 600);
    // Set up after the PDF is written, so the growth measured is that of opening and painting it.
    norva::test::CPeakRss rss;
    CNvWebPopup popup;
    ASSERT_TRUE(popup.openPdf(path, QStringLiteral("长文件")));
    auto* column = popup.pdfWidget()->column();
    ASSERT_EQ(column->pageCount(), 600);
    // Only an exposed window paints: a loaded machine may show it later than the open returns.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.pdfWidget(), 30000));
    for (int page : {0, 150, 299, 450, 599}) {
        // Moving the column up by the page's top brings that page to the top edge of the view.
        column->move(0, -column->pageRect(page).top());
        column->update();
        // The paint of the moved column is what holds the page.
        EXPECT_TRUE(QTest::qWaitFor([&] { return column->heldPages().contains(page); }, 30000))
            << page << ": " << column->heldPages().size() << " held";
        // kMargin pages may be held on either side of those in view. A page is 1263 px high and
        // the view 900, so at most two are in view at once.
        EXPECT_LE(column->heldPages().size(), 2 * norva::pylon::ui::CPdfPageColumn::kMargin + 2) << page;
    }
    // A page of 893 x 1263 pixels takes about 4.5 MB at four bytes a pixel, so holding all 600
    // would take about 2.7 GB, far over this limit of 400 MiB.
    EXPECT_LT(rss.growthBytes(), 400LL << 20);

    // Damaged files fail to open and release what they made.
    const QByteArray damaged[] = {QByteArray(), QByteArray("%PDF-1.4\n"), QByteArray("not a pdf at all"),
                                  QByteArray(4096, '\xff')};
    for (const QByteArray& bytes : damaged) {
        QFile file(folder.path() + "/damaged.pdf");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        // Closing writes out what is still buffered, so the document reads the full damaged
        // content.
        file.close();
        CPdfDocument document;
        QString error;
        EXPECT_FALSE(document.open(file.fileName(), &error)) << bytes.left(20).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // An intact file whose page would be 21600 pixels a side at 150 %, about 1.9 GB at four bytes
    // a pixel. It must be refused for its size, which the error text tells apart from damage.
    const QString huge = makePdf(folder.path(), QStringLiteral("huge.pdf"), 1, 14400, 14400);
    CPdfDocument document;
    QString error;
    EXPECT_FALSE(document.open(huge, &error));
    EXPECT_TRUE(error.contains("unusable size")) << error.toStdString();
}

}  // namespace
