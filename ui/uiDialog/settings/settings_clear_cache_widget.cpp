#include "ui/uiDialog/settings/settings_clear_cache_widget.h"

#include <QDir>

#include "common/log/norva_log.h"
#include "common/log/norva_log_file_writer.h"
#include "common/utils/app_path.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/settings/clear_folder.h"
#include "ui/uiDialog/settings/settings_buttons.h"

namespace norva::pylon::ui {

namespace {

// Enough names to show what is left; the rest is counted.
constexpr int kListedFailures = 8;

}  // namespace

CSettingsClearCacheWidget::CSettingsClearCacheWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_clearcache_widget"), false, parent)
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(0, 30, 0, 33);
    page->setSpacing(0);

    auto* block = new uicore::CWidgetList(uicore::CWidgetList::Vertical, page);
    block->setFixedSize(400, 150);
    block->setMargins(20, 0, 0, 0);
    block->setSpacing(20);
    m_pBlock = block;
    m_pTitle = new uicore::CSimpleTextWidget(QString(), block);
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    block->addWidget(m_pTitle, 0);
    auto* boxes = new uicore::CWidgetList(uicore::CWidgetList::Vertical, block);
    boxes->setFixedSize(200, 200);
    boxes->setSpacing(20);
    m_pBoxes = boxes;
    m_pDownloads = new uicore::CCheckBox(IdDownloads, QString(), boxes);
    m_pLogs = new uicore::CCheckBox(IdLogs, QString(), boxes);
    for (uicore::CCheckBox* box : {m_pDownloads, m_pLogs}) {
        box->setChecked(true);
        box->setTextColorKey(QStringLiteral("clr_default"));
        box->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(box, 0);
    }
    block->addWidget(boxes, 0);
    page->addWidget(block, 0);
    page->addStretch(1);

    auto* row = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, page);
    row->setMargins(180, 0, 40, 0);
    row->setSpacing(20);
    row->setFixedHeight(24);
    m_pClear = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, IdClear, 2, 4, 2, 4, row);
    m_pClear->setFixedSize(80, 24);
    m_pClear->setTextColorKey("clr_dialog_ok_btn_color");
    m_pCancel = new uicore::CPushButton(QStringLiteral("bg_button_white"), 3, 103, 2, 4, 2, 4, row);
    m_pCancel->setFixedSize(60, 24);
    m_pCancel->setTextColorKey("clr_default");
    for (uicore::CPushButton* button : {m_pClear, m_pCancel}) {
        button->setFontKey("fnt_12");
        row->addWidget(button, 1);
    }
    page->addWidget(row, 3);
    setContentWidget(page);
    retranslateUi();
}

void CSettingsClearCacheWidget::retranslateUi()
{
    m_pTitle->setText(tr("清理文件"));
    m_pDownloads->setText(tr("清理资讯缓存文件"));
    m_pLogs->setText(tr("清理日志文件"));
    m_pClear->setText(tr("一键清理"));
    m_pCancel->setText(tr("取消"));
    remeasure({m_pTitle, m_pDownloads, m_pLogs}, {m_pBoxes, m_pBlock});
}

void CSettingsClearCacheWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
}

bool CSettingsClearCacheWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                          void* data)
{
    if (code == uicore::msg::MsgCommand && w == IdClear) {
        clearFiles();
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CSettingsClearCacheWidget::clearFiles()
{
    using uicore::CMessageBox;
    if (!m_pDownloads->isChecked() && !m_pLogs->isChecked()) {
        CMessageBox::information(this, QString(), tr("提示"), tr("请至少勾选一项要清理的文件"), CMessageBox::Ok);
        return;
    }
    const int answer = CMessageBox::question(this, QString(), tr("提示"), tr("清理后不可恢复，确定要清理文件吗？"),
                                             CMessageBox::Ok | CMessageBox::Cancel, CMessageBox::Ok);
    if (answer != CMessageBox::Ok) {
        return;
    }
    const QString data = uicore::appPath(0);
    // The log file the program writes stays: removed while open, it would take the day's log.
    QSet<QString> keep;
    const std::string logFile = logutils::NorvaLogFileWriter::openFilePath();
    if (!logFile.empty()) {
        keep.insert(QString::fromStdString(logFile));
    }
    QStringList failures;
    if (m_pDownloads->isChecked()) {
        failures << clearFolderContents(data + QStringLiteral("download/"), keep);
    }
    if (m_pLogs->isChecked()) {
        failures << clearFolderContents(data + QStringLiteral("log/"), keep);
    }
    NLOG_INFO << "clear files: downloads " << m_pDownloads->isChecked() << " logs " << m_pLogs->isChecked()
              << " not removed " << failures.size();
    if (failures.isEmpty()) {
        CMessageBox::information(this, QString(), tr("提示"), tr("清理成功"), CMessageBox::Ok);
        return;
    }
    QStringList shown;
    for (const QString& path : failures.mid(0, kListedFailures)) {
        shown << QDir::toNativeSeparators(QDir(data).relativeFilePath(path));
    }
    QString message = tr("以下文件未能清理：") + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
    if (failures.size() > kListedFailures) {
        message += QLatin1Char('\n') + tr("等 %1 项").arg(failures.size());
    }
    CMessageBox::information(this, QString(), tr("提示"), message, CMessageBox::Ok);
}

}  // namespace norva::pylon::ui
