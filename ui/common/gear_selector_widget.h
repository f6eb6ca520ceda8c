#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

// One option of the gear popup: an icon (a button, control id 2003) and a text; a click on it,
// or a press and release inside it, selects it and emits its id. GUI thread.
class CSelectorItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kIconButtonId = 2003;

    CSelectorItem(int id, QWidget* parent);

    int id() const { return m_nId; }
    void setText(const QString& text);
    void setIcon(const QString& key, int stateCount);
    void setFontKey(const QString& key);
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    bool isPressed() const { return m_bPressed; }
    uicore::CPushButton* iconButton() const { return m_pIcon; }
    uicore::CLabel* textLabel() const { return m_pText; }

    QSize sizeHint() const override;
    // Takes every message of its children; the icon's click (5, w 2003) selects the option.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigSelected(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();
    void layoutChildren();

    int m_nId;
    bool m_bPressed = false;
    bool m_bSelected = false;
    QByteArray m_fontKey;  // the label keeps the pointer
    uicore::CPushButton* m_pIcon;
    uicore::CLabel* m_pText;
};

// A popup list of options (layout, number of levels, ...), each an icon and a text, of which one
// is marked; a choice is reported by id through sigSelected. A Qt popup: it closes on a click
// outside and when it loses activation. The owner keeps it and shows it again. GUI thread.
class CGearSelectorWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    explicit CGearSelectorWidget(QWidget* parent);

    void addItem(int id, const QString& iconKey, const QString& text, int iconStates);
    // The first option with the id, null when none.
    CSelectorItem* findItem(int id) const;
    // Marks the option of the id (none for an unknown id); notify emits sigSelected as a click does.
    void setCurrentItem(int id, bool notify);
    void setItemFont(const QString& fontKey);
    const QVector<CSelectorItem*>& items() const { return m_items; }

signals:
    void sigSelected(int index);

public slots:
    // An option was chosen: it alone is marked, and its id goes on.
    void slotItemSelected(int index);

protected:
    bool event(QEvent* event) override;

private:
    QVector<CSelectorItem*> m_items;
};

}  // namespace norva::pylon::ui
