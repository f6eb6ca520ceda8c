#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

#include "core/UiCore/Table/table_popups.h"

namespace norva::pylon::uicore {
class CLabel;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// A small floating list of text items: a click checks the item, closes the popup and tells the
// owner (the notify code, w 0, l the item's id, the item's text); leaving it with the mouse closes
// it without a word. GUI thread.
class CSelectWidget : public uicore::CFloatWidget
{
    Q_OBJECT

public:
    CSelectWidget(const char* backgroundKey, QWidget* parent);
    ~CSelectWidget() override;

    void addItem(int id, const QString& text);
    void setItemChecked(int id, bool checked);
    void setItemText(int id, const QString& text);
    // The first checked item's id; -1 with none.
    int currentId() const;
    void setColorKeys(const QString& normal, const QString& checked);
    // For items added later.
    void setFontKey(const QString& key);
    void setNotifyCode(int code) { m_nNotifyCode = code; }
    void setMessageId(int code) { m_nNotifyCode = code; }
    int notifyCode() const { return m_nNotifyCode; }
    const QString& selectedText() const { return m_strSelectedText; }
    const std::vector<uicore::CLabel*>& items() const { return m_items; }
    bool isItemChecked(int id) const;

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshColors();

    std::vector<uicore::CLabel*> m_items;
    std::vector<bool> m_checked;
    uicore::CWidgetList* m_pList = nullptr;
    QString m_strSelectedText;
    QSize m_itemSize{25, 17};
    // The labels keep their keys as pointers: these outlive them.
    QByteArray m_fontKey{"fnt_default"};
    QByteArray m_normalKey{"clr_default"};
    QByteArray m_checkedKey{"clr_tabbar_press"};
    int m_nNotifyCode = 0;
};

}  // namespace norva::pylon::ui
