#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "core/UiCore/Widgets/labels.h"

class QVBoxLayout;

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

class CAttributeItem;

// The card that tells what became of a trade request: icon, heading, optional reason and the rows
// the trade panel asked for. The close button, or Escape while the card is shown, hands 5000001 up
// to the panel, which hides its mask.
class CTradeBackDataWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    static constexpr int kCloseId = 101;
    static constexpr std::uint32_t kCloseMsg = 5000001;

    explicit CTradeBackDataWidget(QWidget* parent = nullptr);

    // Once, right after construction: the rows in their order.
    void setItemIds(const QList<int>& ids);
    // Rows whose id is not in values are hidden; ids without a row are ignored.
    void setValues(const QMap<int, QString>& values, const QString& heading, const QString& detail);
    // An empty key keeps the current icon.
    void setIcon(const QString& imageKey);

    void retranslateUi() override;
    bool handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result) override;

    // Buy and sell texts take the user's rise or fall colour, anything else the default.
    QString directionColor(const QString& text) const;
    QString itemTitle(int id) const;

    CAttributeItem* item(int id) const { return m_items.value(id, nullptr); }
    uicore::CLabel* headingLabel() const { return m_pHeading; }
    uicore::CLabel* detailLabel() const { return m_pDetail; }
    uicore::CImageWidget* iconWidget() const { return m_pIcon; }
    uicore::CPushButton* closeButton() const { return m_pClose; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_pLayout;
    uicore::CImageWidget* m_pIcon;
    uicore::CLabel* m_pHeading;
    uicore::CLabel* m_pDetail;
    QMap<int, CAttributeItem*> m_items;
    uicore::CPushButton* m_pClose;
};

}  // namespace norva::pylon::ui
