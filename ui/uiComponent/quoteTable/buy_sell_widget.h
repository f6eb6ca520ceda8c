#pragma once

#include <QColor>
#include <QString>
#include <QVector>

#include <cstdint>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// One price level of one side of the order book: the price at the left, "volume(count)" at the
// right. Entering and leaving it deliver 5000035 (bid) or 5000036 (ask) with l = ±(index + 1); a
// click emits its price text. GUI thread.
class CBuySellItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Side : std::uint8_t
    {
        SideBid = 1,
        SideAsk = 2,
    };
    // The hover notices of the message chain: w 0, l index + 1 on enter, -(index + 1) on leave.
    static constexpr std::uint32_t kBidHoverMsg = 5000035;
    static constexpr std::uint32_t kAskHoverMsg = 5000036;

    explicit CBuySellItem(QWidget* parent);

    void setIndex(int index);
    int index() const { return m_nIndex; }
    void setSide(std::uint8_t side);
    std::uint8_t side() const { return m_nSide; }
    void setPriceText(const QString& text);
    const QString& priceText() const { return m_strPrice; }
    // Repaints only for a change of more than 0.000001.
    void setRatio(double ratio);
    double ratio() const { return m_dRatio; }
    // An equal volume changes nothing, unless it is 0 (then "--"); otherwise the quantity text.
    void setVolume(qint64 volume);
    qint64 volume() const { return m_nVolume; }
    void setVolumeText(const QString& text);
    const QString& volumeText() const { return m_strVolume; }
    // A new count shows "count)"; an equal count of 0 shows "--)".
    void setOrderCount(int count);
    int orderCount() const { return m_nOrderCount; }
    void setCountText(const QString& text);
    // Price "--", ratio 0, volume and count "--" with their stored figures 0, no price state.
    void clearLevel();
    // 0 rise, 1 fall, other no change.
    void setPriceState(int state);
    int priceState() const { return m_nPriceState; }
    void setOwnOrderFlag(int flag);
    int ownOrderFlag() const { return m_nOwnOrder; }
    void setColorMode(int mode);
    int colorMode() const { return m_nColorMode; }
    void setPressed(bool pressed);
    bool isPressed() const { return m_bPressed; }
    bool isHovered() const { return m_bHovered; }
    void setShowCount(bool show);
    bool showsCount() const { return m_bShowCount; }
    const QString& priceColorKey() const { return m_strPriceColorKey; }
    int reservedWidth() const { return m_nReservedWidth; }
    uicore::CLabel* volumeLabel() const { return m_pVolume; }
    uicore::CLabel* countLabel() const { return m_pCount; }
    // The price font key the last paint used: "fnt_12", or "fnt_10" when the text did not fit.
    const char* lastPriceFontKey() const { return m_pLastPriceFont; }

    void updateSkin() override;

signals:
    void sigItemClicked(QString price);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void derivePriceColorKey();
    void refreshVolumeLabel();
    void refreshReservedWidth();
    void notifyHover(bool entered);

    int m_nIndex = 0;
    QString m_strPrice;
    qint64 m_nVolume = 0;
    QString m_strVolume;
    std::uint8_t m_nSide = SideBid;
    int m_nOrderCount = 0;
    int m_nOwnOrder = 0;
    double m_dRatio = 0;
    QColor m_hoverColor;
    QColor m_ownOrderColor;
    bool m_bHovered = false;
    bool m_bPressed = false;
    int m_nPriceState = 2;
    bool m_bShowCount = true;
    QString m_strPriceColorKey;
    int m_nColorMode = 0;
    int m_nReservedWidth = 0;
    const char* m_pLastPriceFont = "fnt_12";
    uicore::CLabel* m_pVolume;
    uicore::CLabel* m_pCount;
};

// The ten price levels of one side of the order book (side 1 bid, 2 ask), 20 px each. It sums its
// rows' hover notices, which climb on to its owner, and keeps the clicked row the one pressed row.
// GUI thread.
class CBuySellWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 10;
    static constexpr int kRowHeight = 20;

    CBuySellWidget(int side, QWidget* parent);

    // Ignored for an index outside the rows.
    void setItem(int index, const QString& priceText, double ratio, qint64 volume, int orderCount, int priceState,
                 int ownOrderFlag);
    void clear();
    // Rows 0 .. n - 1 shown, the others hidden.
    void setLevelCount(int n);
    void setShowCount(bool show);
    void setColorMode(int mode);
    int colorMode() const { return m_nColorMode; }
    // The first row holds a price.
    bool hasData() const;
    bool isHovered() const { return m_nHoverSum > 0; }
    int hoverSum() const { return m_nHoverSum; }
    // "price;volume ( count )" of the row with that index; empty for none.
    QString levelTip(int index) const;
    int side() const { return m_nSide; }
    CBuySellItem* item(int index) const { return m_items.value(index); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigItemClicked(QString price);

public slots:
    // The row that was clicked becomes the only pressed one; the price goes on.
    void slotItemClicked(QString price);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A column hidden under the mouse gets no leave of its row: its hover starts again.
    void hideEvent(QHideEvent* event) override;

private:
    int m_nSide;
    int m_nColorMode = 0;
    int m_nHoverSum = 0;
    QVector<CBuySellItem*> m_items;
    CBuySellItem* m_pClicked = nullptr;  // the row whose click is being handed on
};

}  // namespace norva::pylon::ui
