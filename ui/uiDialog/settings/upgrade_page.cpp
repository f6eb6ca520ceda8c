/*
 * Offers a newer version, downloads its installer and closes with a result code, or states that
 * the program is up to date. setUpToDateMode picks the view and has to come before setVersionInfo,
 * whose version line it would overwrite. "确定" in the offer starts the download; its callback
 * reaches the page through a shared Listener and sigUpdate, and slotUpdate moves the bar until the
 * last byte ends the dialog. The exits coded here go through finish, and where a download may be
 * running detachListener cuts its worker off first. A small notice dialog and the registration of
 * both pages follow.
 */
#include "ui/uiDialog/settings/upgrade_page.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <limits>

#include "base_msg_def.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "common/utils/program_version.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/progress_bar.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiMain/page_create_factory.h"

namespace norva::pylon::ui {

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 400;
constexpr int kTitleHeight = 40;
// Page coordinates, as the bar is in no layout. The body covers y 40 to 340, so the bar, from 285
// to 301, lies over its lower part.
constexpr int kBarX = 30;
constexpr int kBarY = 285;
constexpr int kBarWidth = 520;
constexpr int kBarHeight = 16;

const char* const kNotesStyle =
    "QPlainTextEdit QScrollBar {background: white}QPlainTextEdit QScrollBar::handle:vertical {width : 6px;"
    "background: rgba(230,235,241, 1);margin: 0px 0px 0px 0px;border-radius: 3px;border: none;}"
    "QPlainTextEdit QScrollBar::handle::vertical:hover{background-color: rgba(216,224,234, 1);}";

QString ownVersion()
{
    return QString::fromUtf8(utils::programVersion());
}

// Starts as a single line; a caller that needs wrapping sets other flags afterwards, as the
// version line does.
uicore::CSimpleTextWidget* makeText(const QString& color, const QString& font, QWidget* parent)
{
    auto* text = new uicore::CSimpleTextWidget(QString(), parent);
    text->setColorKey(color);
    text->setFontKey(font);
    text->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    return text;
}

// The id comes back as w in MsgCommand when the button is clicked, which is how handleMsg tells
// the buttons apart.
uicore::CPushButton* makeButton(const char* image, int id, const char* textColor, QWidget* parent)
{
    auto* button = new uicore::CPushButton(QString::fromLatin1(image), 4, id, 2, 4, 2, 4, parent);
    button->setFixedSize(120, 30);
    button->setTextColorKey(textColor);
    button->setFontKey("fnt_12");
    return button;
}

// The proxy client is looked up at each call and not captured, so the page can be built before one
// exists and does not keep it alive.
UpgradeDownload facadeDownload()
{
    UpgradeDownload download;
    download.start = [](UpgradeDownload::Progress progress) {
        if (auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
            proxy->DowloadNewVerPackage(std::move(progress));
        } else {
            NLOG_ERR << " no login facade: the installer download does not start";
            // Reports the failure through the normal callback, with negative counts that
            // slotUpdate takes as an error. This call runs inside start, on the caller's own
            // thread.
            progress(-1, -1, "下载失败,请重试");
        }
    };
    download.stop = [] {
        if (auto proxy = bussiness::CBussinessCenter::getInstance()->getProxyClient()) {
            proxy->StopDownload();
        }
    };
    return download;
}

}  // namespace

CUpgradePage::CUpgradePage(QWidget* parent, UpgradeDownload download)
    : uicore::CCommonDialog(0, kTitleHeight, "img_wihte_bg", 4, 8, 4, 8, parent), m_download(std::move(download))
{
    // Each member is filled in separately, so a caller may supply just one of the two. After this
    // both can be called without a check.
    if (!m_download.start || !m_download.stop) {
        const UpgradeDownload facade = facadeDownload();
        if (!m_download.start) {
            m_download.start = facade.start;
        }
        if (!m_download.stop) {
            m_download.stop = facade.stop;
        }
    }
    // sigUpdate carries a std::string across threads, and a queued delivery has to find that type
    // by name in order to copy it.
    qRegisterMetaType<std::string>("std::string");
    setObjectName(QStringLiteral("upgrade_page"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    // This page draws its own title bar.
    titleText()->hide();
    closeButton()->hide();
    setTitleLineVisible(false);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* titleBar = new uicore::CImageWidget(QStringLiteral("norva_update_bg"), 2, 4, 2, 4, this);
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->setSpacing(0);
    auto* smallLogo = new uicore::CImageWidget(QStringLiteral("Norva_update_logo_small"), titleBar);
    smallLogo->setFixedSize(24, 16);
    titleRow->addWidget(smallLogo);
    titleRow->addSpacing(5);
    m_pTitle = makeText(QStringLiteral("clr_default_white"), QStringLiteral("fnt_14"), titleBar);
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch();

    // Deliverers, so that the buttons' clicks climb to the dialog.
    auto* body = new uicore::CBaseWidget(this);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(25, 25, 55, 25);
    bodyRow->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(20);
    m_pHeadline = makeText(QStringLiteral("clr_default_black"), QStringLiteral("fnt_36"), body);
    m_pVersionLine = makeText(QStringLiteral("clr_default_black"), QStringLiteral("fnt_18"), body);
    // Wraps at a fixed 400 px, since the up-to-date sentence and error texts can be longer than
    // one line.
    m_pVersionLine->setTextFlags(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    m_pVersionLine->setFixedWidth(400);
    m_pNotes = new QPlainTextEdit(body);
    m_pNotes->setObjectName(QStringLiteral("upgrade_release_notes"));
    m_pNotes->setFrameShape(QFrame::NoFrame);
    m_pNotes->setFixedWidth(400);
    m_pNotes->setReadOnly(true);
    m_pNotes->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    m_pNotes->setStyleSheet(QString::fromLatin1(kNotesStyle));
    left->addWidget(m_pHeadline);
    left->addWidget(m_pVersionLine);
    left->addWidget(m_pNotes);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(15);
    right->addStretch();
    auto* logo = new uicore::CImageWidget(QStringLiteral("Norva_update_logo"), body);
    logo->setFixedSize(107, 70);
    right->addWidget(logo, 0, Qt::AlignHCenter);
    m_pLogoCaption = makeText(QStringLiteral("clr_default_black"), QStringLiteral("fnt_14"), body);
    m_pLogoCaption->setText(QStringLiteral("Norva Pylon"));
    right->addWidget(m_pLogoCaption, 0, Qt::AlignHCenter);
    right->addStretch();
    bodyRow->addLayout(left, 3);
    bodyRow->addLayout(right, 1);

    auto* buttonBar = new uicore::CBaseWidget(this);
    auto* buttonColumn = new QVBoxLayout(buttonBar);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(0);
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor_white"), 2, 4, 0, 1, buttonBar);
    line->setFixedHeight(1);
    buttonColumn->addWidget(line);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    // 350 + 120 + 20 + 120 = 610 of the 650 px, so the stretch at the end leaves 40 px to the
    // right of "取消".
    buttonRow->addSpacing(350);
    m_pOk = makeButton("bg_button_blue", OkId, "clr_dialog_ok_btn_color", buttonBar);
    m_pOk->setObjectName(QStringLiteral("upgrade_ok"));
    // "取消" keeps its place while the download hides "确定".
    QSizePolicy okPolicy = m_pOk->sizePolicy();
    okPolicy.setRetainSizeWhenHidden(true);
    m_pOk->setSizePolicy(okPolicy);
    m_pCancel = makeButton("bg_button_blueborder", CancelId, "clr_text_press_color", buttonBar);
    m_pCancel->setObjectName(QStringLiteral("upgrade_cancel"));
    buttonRow->addWidget(m_pOk);
    buttonRow->addSpacing(20);
    buttonRow->addWidget(m_pCancel);
    buttonRow->addStretch();
    buttonColumn->addLayout(buttonRow, 1);

    // 40 + 300 + 60 add up to the page's fixed height of 400; a change to one of them has to be
    // made up in the others or in kHeight.
    titleBar->setFixedHeight(40);
    buttonBar->setFixedHeight(60);
    root->addWidget(titleBar, 40);
    root->addWidget(body, 300);
    root->addWidget(buttonBar, 60);

    m_pProgress = new uicore::CProgressBar(0, this);
    m_pProgress->setObjectName(QStringLiteral("upgrade_progress"));
    m_pProgress->setBgImage(QStringLiteral("norva_update_progressbar_grey"), 12, 13, 12, 13);
    m_pProgress->setChunkImage(QStringLiteral("norva_update_progressbar_blue"), 12, 13, 12, 13);
    m_pProgress->setImageMode(true);
    m_pProgress->setTextVisible(false);
    m_pProgress->setGeometry(kBarX, kBarY, kBarWidth, kBarHeight);
    m_pProgress->hide();
    m_pPercent = makeText(QStringLiteral("clr_text_press_color"), QStringLiteral("fnt_18"), this);
    m_pPercent->setText(QStringLiteral("0%"));
    m_pPercent->hide();

    setFocusWidget(m_pOk);
    retranslateUi();
    connect(this, &CUpgradePage::sigUpdate, this, &CUpgradePage::slotUpdate);
    // Sets the offer as the first view. It writes to nearly every widget made above, so it has to
    // stay at the end.
    setUpToDateMode(false);
}

// The worker may still hold the callback; after this call it can no longer reach the page being
// destroyed.
CUpgradePage::~CUpgradePage()
{
    detachListener();
}

void CUpgradePage::retranslateUi()
{
    m_pTitle->setText(tr("Norva Pylon-更新"));
    setWindowTitle(m_pTitle->text());
    m_pOk->setText(tr("确定"));
    m_pCancel->setText(tr("取消"));
}

// Also undoes what a download left behind: the bar and the percentage go, and "确定" comes back.
void CUpgradePage::setUpToDateMode(bool upToDate)
{
    m_pPercent->hide();
    m_pProgress->hide();
    m_nMode = upToDate ? 1 : 0;
    m_pOk->show();
    if (upToDate) {
        m_pCancel->hide();
        m_pNotes->hide();
        m_pHeadline->setText(tr("无需更新"));
        m_pVersionLine->setText(tr("当前版本%1已是最新版本，请继续使用。").arg(ownVersion()));
        // The notes are hidden in this view, so the wrapped sentence may use their room; the offer
        // needs only 30 px for one line.
        m_pVersionLine->setFixedHeight(140);
        m_pLogoCaption->setText(QStringLiteral("Norva Pylon %1").arg(ownVersion()));
    } else {
        m_pCancel->show();
        m_pNotes->show();
        m_pHeadline->setText(tr("发现新版本"));
        m_pVersionLine->setText(QString());
        m_pVersionLine->setFixedHeight(30);
    }
}

// Besides filling the texts, keeps the record, whose forceupgrade flag later decides in cancel()
// how the dialog ends.
void CUpgradePage::setVersionInfo(std::shared_ptr<norva::base::VersionMsg> version)
{
    if (!version) {
        return;
    }
    m_pVersionLine->setText(tr("当前版本:%1,是否更新到新版本?").arg(ownVersion()));
    m_pLogoCaption->setText(QStringLiteral("Norva Pylon %1").arg(QString::fromStdString(version->version())));
    m_pNotes->setPlainText(QString::fromStdString(version->text()));
    m_version = std::move(version);
}

bool CUpgradePage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == OkId) {
        if (m_nMode == 1) {
            m_bRangeSet = false;
            finish(ResultClosed);
        } else {
            startDownload();
        }
    } else if (code == uicore::msg::MsgCommand && w == CancelId) {
        cancel();
    } else if (code == uicore::msg::MsgFocusIn && !m_bBarReset) {
        m_pProgress->setValue(0);
        m_bBarReset = true;
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, std::move(text), data);
}

// A hidden page has nothing to refuse: going on would stop the download and end the dialog a
// second time.
void CUpgradePage::reject()
{
    if (!isVisible()) {
        return;
    }
    if (m_nMode == 1) {
        m_bRangeSet = false;
        finish(ResultClosed);
        return;
    }
    cancel();
}

// Turns the offer into the progress view, then starts the download. Everything slotUpdate reads is
// set before start is called, because a report may come at once, even from within start.
void CUpgradePage::startDownload()
{
    m_bStopped = false;
    m_pPercent->setText(QStringLiteral("0%"));
    m_pPercent->adjustSize();
    // Stands 10 px right of the bar, at x = 560, and is centred on its height: a text 24 px high
    // gets y = 285 + (16 - 24) / 2 = 281.
    m_pPercent->move(kBarX + kBarWidth + 10, kBarY + (kBarHeight - m_pPercent->height()) / 2);
    m_pPercent->show();
    m_pPercent->raise();
    m_pVersionLine->setText(tr("正在下载,请稍等..."));
    m_pNotes->hide();
    m_pOk->hide();
    // The size is unknown until the first report; clearing m_bRangeSet makes slotUpdate set the
    // real range then.
    m_pProgress->setRange(0, 0);
    m_pProgress->setValue(0);
    m_pProgress->show();
    m_pProgress->raise();
    m_bRangeSet = false;
    m_nBarScale = 1;
    // A download of its own: what an earlier one still reports goes nowhere.
    detachListener();
    auto listener = std::make_shared<Listener>();
    listener->page = this;
    m_listener = listener;
    NLOG_INFO << " installer download started for version "
              << (m_version ? QString::fromStdString(m_version->version()) : QString());
    // Captures the Listener and not the page, so the callback may outlive the page. The lock is
    // held during the emit, so the page cannot go away in the middle of it. A final report has to
    // come from another thread: delivered directly, slotUpdate would call detachListener and wait
    // for this same mutex.
    m_download.start([listener](std::int64_t total, std::int64_t finish, std::string text) {
        std::lock_guard<std::mutex> lock(listener->mutex);
        if (listener->page != nullptr) {
            emit listener->page->sigUpdate(total, finish, std::move(text));
        }
    });
}

// A mandatory update that is refused gives ResultQuit, any other refusal ResultClosed.
void CUpgradePage::cancel()
{
    // Read before detachListener, which resets the pointer. Detaching comes before stop, so that
    // reports made while the download winds down find no page.
    const bool downloading = m_listener != nullptr;
    detachListener();
    if (m_version && m_version->forceupgrade()) {
        if (downloading) {
            m_download.stop();
        }
        finish(ResultQuit);
        return;
    }
    m_bRangeSet = false;
    // Makes slotUpdate drop reports that were already queued when the user cancelled.
    m_bStopped = true;
    m_download.stop();
    finish(ResultClosed);
}

// Waits for a callback that is just emitting, then clears its way to the page; once this returns,
// that worker no longer touches the page. Does nothing when there is no listener.
void CUpgradePage::detachListener()
{
    if (m_listener) {
        // The inner block releases the lock before reset(), which may destroy the Listener
        // together with its mutex.
        std::lock_guard<std::mutex> lock(m_listener->mutex);
        m_listener->page = nullptr;
    }
    m_listener.reset();
}

// Uses done so that the caller receives one of the Result codes; reject() is overridden here and
// would lead back to cancel().
void CUpgradePage::finish(int result)
{
    done(result);
}

// Runs on the GUI thread. finishIndex is the zero-based position of the last byte received, so
// finishIndex + 1 bytes are there: with a total of 200, index 99 shows 50% and index 199 completes
// the download.
void CUpgradePage::slotUpdate(qlonglong total, qlonglong finishIndex, std::string strDes)
{
    // A report can sit in the event queue while the page detaches, so clearing the Listener alone
    // would not keep it out.
    if (m_bStopped || m_listener == nullptr) {
        return;
    }
    // Negative counts mean failure, and the text says why. The dialog stays open for the user to
    // read it.
    if (total < 0 || finishIndex < 0) {
        NLOG_ERR << " installer download failed: " << QString::fromStdString(strDes);
        m_pVersionLine->setText(QString::fromStdString(strDes));
        return;
    }
    if (!m_bRangeSet) {
        // Keeps the range within an int: 5,000,000,000 bytes give 5,000,000,000 / 2,147,483,647 +
        // 1 = 3 bytes per step and a range of 1,666,666,666. Below the int limit the scale is 1.
        m_nBarScale = total / std::numeric_limits<int>::max() + 1;
        m_pProgress->setRange(0, static_cast<int>(total / m_nBarScale));
        m_bRangeSet = true;
    }
    m_pProgress->setValue(static_cast<int>(std::min<qlonglong>(finishIndex + 1, total) / m_nBarScale));
    // Guards the division by a total of 0.
    if (total != 0) {
        m_pPercent->setText(QStringLiteral("%1%").arg((finishIndex + 1) * 100 / total));
        m_pPercent->adjustSize();
    }
    if (finishIndex + 1 >= total) {
        NLOG_INFO << " installer download complete, " << total << " bytes";
        // Detached before closing, so that nothing reported after completion reaches the page.
        detachListener();
        m_bRangeSet = false;
        finish(ResultInstall);
        // Lets the next focus event put the bar back to 0 if the page is used again.
        m_bBarReset = false;
    }
}

// Handles no messages itself, so the click on "完成" goes to the base dialog as CmdOk. The size is
// fixed first, because the margins at the end are computed from width() and height().
CUpgradeFinishedPage::CUpgradeFinishedPage(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(355, 181);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("版本更新"));
    setIcon(QStringLiteral("icon_upgrade"));
    setTitleLineVisible(true);
    auto* content = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    content->setMargins(0, 30, 0, 30);
    content->setSpacing(30);
    m_pText = new uicore::CSimpleTextWidget(tr("当前已是最新版本v%1,请继续使用").arg(ownVersion()), content);
    m_pText->setColorKey(QStringLiteral("clr_default"));
    m_pText->setFontKey(QStringLiteral("fnt_16"));
    content->addStretchWidget(m_pText, 1, 1);
    auto* done = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, CmdOk, 2, 4, 2, 4, content);
    done->setObjectName(QStringLiteral("upgrade_finished_ok"));
    done->setFixedSize(90, 24);
    done->setText(tr("完成"));
    done->setTextColorKey("clr_dialog_ok_btn_color");
    done->setFontKey("fnt_12");
    content->addWidget(done, 1);
    // Turns the client rectangle into four margins. QRect::right() is the last pixel inside, hence
    // the - 1: in a width of 355, a right edge of 354 gives a margin of 0.
    const QRect client = clientRect();
    setContentWidget(content, true, client.left(), client.top(), width() - client.right() - 1,
                     height() - client.bottom() - 1);
    setFocusWidget(done);
}

// Has to run before the factory is asked for either page. A page made this way gets no download
// functions and therefore uses those of facadeDownload.
void registerUpgradePages()
{
    CPageCreateFactory* factory = CPageCreateFactory::getInstance();
    factory->registerPage(CPageCreateFactory::PageUpgrade,
                          [](QWidget* parent) -> uicore::CCommonDialog* { return new CUpgradePage(parent); });
    factory->registerPage(CPageCreateFactory::PageUpgradeFinished,
                          [](QWidget* parent) -> uicore::CCommonDialog* { return new CUpgradeFinishedPage(parent); });
}

}  // namespace norva::pylon::ui
