#pragma once

#include <QList>
#include <QMap>

#include "configure/field_records.h"
#include "core/UiCore/Widgets/base_widget.h"

class QTableWidget;

namespace norva::pylon::uicore {
class CPushButton;
class CShortCutsLineEdit;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The shortcut keys page: one row per function with its key combination, kept unique within the
// list; a combination another program holds shows "快捷键冲突" (and is kept). "确定" and "应用"
// store the list with each record's own id, a row without a key stored empty; showing the page
// drops what was not stored. GUI thread.
class CSettingsShortcutsWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Control
    {
        IdRestore = 105,
    };

    explicit CSettingsShortcutsWidget(QWidget* parent = nullptr);

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Restores the keyboard file's default list into the table; stored only by "确定" or "应用".
    void onRestorehotkeyConf();

    QTableWidget* table() const { return m_pTable; }
    uicore::CShortCutsLineEdit* editorAt(int row) const;
    QString statusAt(int row) const;
    uicore::CPushButton* button(int id) const;

public slots:
    void onTextChange(const QString& preText, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadStoredList();
    void fillTable();
    void setTableStyle();
    uicore::CShortCutsLineEdit* makeEditor(int row, const QString& value);
    void setStatus(int row, const QString& value);
    bool isNoKey(const QString& text) const;
    void storeList();

    QTableWidget* m_pTable;
    uicore::CPushButton* m_buttons[3];
    uicore::CPushButton* m_pRestore;
    QList<cfg::ShortCutKeyItem> m_shortcuts;
    QMap<QString, int> m_assigned;
};

}  // namespace norva::pylon::ui
