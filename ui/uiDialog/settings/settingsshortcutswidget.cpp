/*
 * Shows the stored shortcuts in a table, lets each key be edited in place, and writes the list
 * back on command. m_shortcuts holds the records as loaded or restored, the editors hold the keys
 * as typed, and m_assigned maps a key in use to its row. fillTable rebuilds the rows and the map
 * from m_shortcuts, so loading has to come before it. An edit travels through the editor's signal
 * to onTextChange, which settles duplicates and updates map and status but leaves m_shortcuts
 * alone. storeList then joins the typed keys to the records and saves them.
 */
#include "ui/uiDialog/settings/settingsshortcutswidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QTableWidget>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/hot_key_board_configure_item.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "configure/widgets/shortcuts_line_edit.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "platform/hot_keys.h"
#include "ui/uiDialog/settings/settings_buttons.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace norva::pylon::ui {

namespace {

// The values follow the order of the labels given to setHorizontalHeaderLabels; the two have to
// change together.
enum Column
{
    ColumnName = 0,
    ColumnKey = 1,
    ColumnStatus = 2,
};

// The callers allow for null: loading then yields an empty list, and storing skips the write.
cfg::CSettingsConfigureItem* settingsItem()
{
    return cfg::CConfigureMgr::getInstance()->getSettingsItem();
}

// 0 when there is no user item, so that the rows still get a name.
int currentLanguage()
{
    const cfg::CUserConfigureItem* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getLanguage() : 0;
}

// 1 picks name_tr, 2 picks name_en, and any other number falls back to name_zh.
QString nameIn(const cfg::ShortCutKeyItem& item, int language)
{
    return language == 1 ? item.name_tr : language == 2 ? item.name_en : item.name_zh;
}

}  // namespace

CSettingsShortcutsWidget::CSettingsShortcutsWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_basic_widget"), false, parent)
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(20, 30, 0, 40);
    page->setSpacing(10);

    m_pTable = new QTableWidget(page);
    m_pTable->setColumnCount(3);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pTable->setFrameShape(QFrame::NoFrame);
    m_pTable->setShowGrid(false);
    m_pTable->setFixedSize(429, 248);
    // Seven rows under the 36 px header fill the 248 px: the list needs no scroll bar.
    m_pTable->verticalHeader()->setDefaultSectionSize(30);
    m_pTable->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    // The columns take 218 + 130 + 80 = 428 of the table's 429 px, which leaves one for the left
    // border drawn by setTableStyle. The sections are fixed, so the user cannot drag them out of
    // this sum.
    m_pTable->setColumnWidth(ColumnName, 218);
    m_pTable->setColumnWidth(ColumnKey, 130);
    m_pTable->setColumnWidth(ColumnStatus, 80);
    page->addWidget(m_pTable, 0);

    auto* restoreRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, page);
    restoreRow->setMargins(0, 0, 40, 0);
    restoreRow->setFixedHeight(24);
    m_pRestore = new uicore::CPushButton(QStringLiteral("bg_button_gray"), 3, IdRestore, 2, 4, 2, 4, restoreRow);
    m_pRestore->setFixedSize(180, 24);
    m_pRestore->setTextColorKey("clr_default");
    m_pRestore->setFontKey("fnt_12");
    restoreRow->addStretch(5);
    restoreRow->addWidget(m_pRestore, 1);
    page->addWidget(restoreRow, 3);
    page->addStretch(1);
    page->addWidget(makeDialogButtonRow(page, m_buttons), 3);
    setContentWidget(page);

    // Has to wait until the table and all four buttons exist, since it writes to each of them.
    retranslateUi();
    loadStoredList();
    fillTable();
}

// The restore button is not part of m_buttons and is checked on its own; an id that matches no
// button gives null.
uicore::CPushButton* CSettingsShortcutsWidget::button(int id) const
{
    if (id == IdRestore) {
        return m_pRestore;
    }
    for (uicore::CPushButton* button : m_buttons) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

// New labels are not enough: the names, the "无" in the editors and the status texts are all picked
// when a row is built, so the rows are built again.
void CSettingsShortcutsWidget::retranslateUi()
{
    m_buttons[0]->setText(tr("确定"));
    m_buttons[1]->setText(tr("取消"));
    m_buttons[2]->setText(tr("应用"));
    m_pRestore->setText(tr("恢复快捷设置"));
    m_pTable->setHorizontalHeaderLabels({tr("功能说明"), tr("键值设置"), tr("说明")});
    // Unsaved edits go with the old language's names.
    loadStoredList();
    fillTable();
}

// The style sheet holds colours already resolved to strings, so a new skin reaches the table only
// when fillTable runs setTableStyle again.
void CSettingsShortcutsWidget::updateSkin()
{
    m_pTable->setHorizontalHeaderLabels({tr("功能说明"), tr("键值设置"), tr("说明")});
    fillTable();
    CBaseWidget::updateSkin();
}

void CSettingsShortcutsWidget::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    loadStoredList();
    fillTable();
}

// Clears first, so that without a settings item the table ends up empty instead of showing the
// former rows.
void CSettingsShortcutsWidget::loadStoredList()
{
    m_shortcuts.clear();
    if (cfg::CSettingsConfigureItem* settings = settingsItem()) {
        settings->getShortCutKeyList(m_shortcuts);
    }
}

// Blank text counts as no key, and so does "无" both translated and as written here, so a value
// kept in the source language is recognised under any translation.
bool CSettingsShortcutsWidget::isNoKey(const QString& text) const
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == tr("无") || trimmed == QStringLiteral("无");
}

// %1 is the background, %2 the lines, %3 the selected row, %4 the cell text and %5 the header
// text. The colours are looked up on each call, which is what makes the sheet follow the skin.
void CSettingsShortcutsWidget::setTableStyle()
{
    auto* res = uicore::CUIResMgr::getInstance();
    m_pTable->setStyleSheet(
        QStringLiteral(
            "QTableWidget{background-color: %1; border:0px; gridline-color: %1;color: %4; outline:0px; "
            "border-left:1px solid %2; border-top:1px solid %2;}QTableWidget::item{color: %4; outline:0px;  "
            "border-right:1px solid %2; border-bottom:1px solid %2;}QTableWidget::item::selected "
            "{background-color: %3; color:%4; outline:0px; }QTableWidget QHeaderView{ background-color: %1; "
            "outline:0px; border:0px; height: 36px;color: %5;}QTableWidget QHeaderView::section{background-color: "
            "%1; outline:0px; border:0px; color: %5;height: 36px; border-right:1px solid %2; border-bottom:1px "
            "solid %2;}"
            // The skin's sheet pads every header section: here the header is its 36 px and no more, or
            // the seven rows would not fit under it.
            "QTableWidget QHeaderView::section{padding:0px;}")
            .arg(res->colorString(QStringLiteral("clr_table_background")),
                 res->colorString(QStringLiteral("clr_table_split_line")),
                 res->colorString(QStringLiteral("clr_table_background_selected")),
                 res->colorString(QStringLiteral("clr_default")),
                 res->colorString(QStringLiteral("clr_default_gray"))));
}

// Puts a new editor into the key cell, inside a plain widget whose layout centres it.
// setCellWidget gives that widget to the table, which disposes of the one it replaces, so a
// pointer to a row's former editor must not be kept.
uicore::CShortCutsLineEdit* CSettingsShortcutsWidget::makeEditor(int row, const QString& value)
{
    auto* editor = new uicore::CShortCutsLineEdit;
    editor->setFixedSize(120, 26);
    // Set before connecting: showing the stored value is no edit.
    editor->setText(isNoKey(value) ? tr("无") : value);
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor, 0, Qt::AlignCenter);
    m_pTable->setCellWidget(row, ColumnKey, cell);
    connect(editor, &uicore::CShortCutsLineEdit::textChangeSignal, this,
            [this, editor](const QString& preText, const QString& text) {
                // The row is the editor's own, whatever the table's current row was.
                for (int r = 0; r < m_pTable->rowCount(); ++r) {
                    if (editorAt(r) == editor) {
                        // onTextChange takes its row from the current cell, so the cell is moved
                        // to the sender before the call.
                        m_pTable->setCurrentCell(r, ColumnKey);
                        break;
                    }
                }
                onTextChange(preText, text);
            });
    return editor;
}

// Searches the children because the cell widget is the wrapper from makeEditor, not the editor. A
// row outside the table, such as -1 when no cell is current, gives null.
uicore::CShortCutsLineEdit* CSettingsShortcutsWidget::editorAt(int row) const
{
    QWidget* cell = m_pTable->cellWidget(row, ColumnKey);
    return cell != nullptr ? cell->findChild<uicore::CShortCutsLineEdit*>() : nullptr;
}

QString CSettingsShortcutsWidget::statusAt(int row) const
{
    const QTableWidgetItem* item = m_pTable->item(row, ColumnStatus);
    return item != nullptr ? item->text() : QString();
}

// Only reports: a key that fails the probe is marked as a conflict but stays in the row. setItem
// takes ownership of the new item and deletes the one it replaces.
void CSettingsShortcutsWidget::setStatus(int row, const QString& value)
{
    QString status;
    if (isNoKey(value)) {
        status = tr("未设置");
    } else {
        // Portable text reads the same in every locale, so a stored "Ctrl+A" does not depend on
        // the system language.
        const bool free = platform::probeGlobalShortcut(QKeySequence(value, QKeySequence::PortableText));
        status = free ? tr("正常") : tr("快捷键冲突");
    }
    auto* item = new QTableWidgetItem(status);
    item->setTextAlignment(Qt::AlignCenter);
    m_pTable->setItem(row, ColumnStatus, item);
}

// The map is rebuilt along with the rows because its values are row numbers. Rows without a key
// stay out of it; if two records share a key, the later row owns it.
void CSettingsShortcutsWidget::fillTable()
{
    m_pTable->clearContents();
    m_pTable->setRowCount(0);
    m_assigned.clear();
    setTableStyle();
    const int language = currentLanguage();
    for (int row = 0; row < m_shortcuts.size(); ++row) {
        const cfg::ShortCutKeyItem& record = m_shortcuts[row];
        m_pTable->insertRow(row);
        makeEditor(row, record.value);
        auto* name = new QTableWidgetItem(nameIn(record, language));
        name->setTextAlignment(Qt::AlignCenter);
        m_pTable->setItem(row, ColumnName, name);
        setStatus(row, record.value);
        if (!isNoKey(record.value)) {
            m_assigned.insert(record.value, row);
        }
    }
}

// Keeps a key on one row. Say row 0 has Ctrl+A, row 3 has Ctrl+B, and Ctrl+B is typed into row 0:
// the lookup finds 3, the user is asked, row 3 is emptied, Ctrl+A leaves the map and Ctrl+B now
// points to 0.
void CSettingsShortcutsWidget::onTextChange(const QString& preText, const QString& text)
{
    const int row = m_pTable->currentRow();
    uicore::CShortCutsLineEdit* editor = editorAt(row);
    if (editor == nullptr) {
        return;
    }
    // No-key texts are never put into the map, so clearing a row finds nothing here and asks
    // nothing.
    const auto held = m_assigned.constFind(text);
    if (held != m_assigned.constEnd() && held.value() != row) {
        const int answer = uicore::CMessageBox::question(this, QString(), tr("问题"),
                                                         tr("该快捷键已被设置，你是否需要代替它?"),
                                                         uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                         uicore::CMessageBox::Ok);
        // Returns before the map or either status is touched. Any answer other than Cancel goes on
        // to take the key over.
        if (answer == uicore::CMessageBox::Cancel) {
            editor->setRestore(true);
            return;
        }
        const int other = held.value();
        m_pTable->setCurrentCell(other, ColumnKey);
        // The other row's map entry is not removed here: the insert below uses the same text and
        // overwrites its row number.
        makeEditor(other, QString());
        setStatus(other, QString());
        m_pTable->setCurrentCell(row, ColumnKey);
    }
    // Removal comes before the insert: if both texts are equal, the reverse order would delete the
    // entry just made.
    if (!isNoKey(preText)) {
        m_assigned.remove(preText);
    }
    if (!isNoKey(text)) {
        m_assigned.insert(text, row);
    }
    setStatus(row, text);
}

// Replaces whole records, ids and names included, not just the keys. Without a keyboard item or a
// default list nothing changes, and the edits in the table stay.
void CSettingsShortcutsWidget::onRestorehotkeyConf()
{
    NLOG_INFO << " onRestorehotkeyConf ";
    const cfg::CHotKeyBoardConfigureItem* keyboard = cfg::CConfigureMgr::getInstance()->getHotKeyBoardItem();
    const auto defaults = keyboard != nullptr ? keyboard->getFieldList(QStringLiteral("1")) : std::nullopt;
    if (!defaults) {
        return;
    }
    m_shortcuts = *defaults;
    fillTable();
}

// Pairs row r of the table with m_shortcuts[r], which works because fillTable builds the rows in
// list order. The key is trimmed, so " Ctrl+A " is stored as "Ctrl+A", and "无" becomes an empty
// string.
void CSettingsShortcutsWidget::storeList()
{
    QList<cfg::ShortCutKeyItem> list;
    for (int row = 0; row < m_pTable->rowCount() && row < m_shortcuts.size(); ++row) {
        const uicore::CShortCutsLineEdit* editor = editorAt(row);
        if (editor == nullptr) {
            break;
        }
        // Each record keeps its own id: the panels match shortcuts by it.
        cfg::ShortCutKeyItem item = m_shortcuts[row];
        const QString value = editor->text().trimmed();
        item.value = isNoKey(value) ? QString() : value;
        list.append(item);
    }
    if (cfg::CSettingsConfigureItem* settings = settingsItem()) {
        settings->setShortCutKeyList(list);
    }
    // The stored list becomes the new base, so a later rebuild, for example on a skin change,
    // shows these keys and not the ones loaded earlier.
    m_shortcuts = list;
    pushSettingsToWebPages(false);
}

bool CSettingsShortcutsWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                         void* data)
{
    if (code == uicore::msg::MsgCommand) {
        // Both ids store the list, and the base class gets the message afterwards, so the list is
        // written before it acts on the click.
        if (w == 102 || w == 104) {
            storeList();
        } else if (w == IdRestore) {
            onRestorehotkeyConf();
        }
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
