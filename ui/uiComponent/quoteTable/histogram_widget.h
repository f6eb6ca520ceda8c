#pragma once

#include <QMap>
#include <QString>

#include <memory>

#include "core/UiCore/Widgets/base_widget.h"

class QGridLayout;
class QVBoxLayout;

namespace norva::quote {
class QueryRFCountRsp;
}
namespace norva::pylon::uicore {
class CImageWidget;
class CLabel;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// One bar of the rise/fall distribution: the count above a bar of height count / total, the
// bucket's caption below. A total of 0 draws an empty bar without a count. GUI thread.
class CHistogramColItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CHistogramColItem(const QString& caption, QWidget* parent = nullptr);

    void setCaptionText(const QString& text);
    void setValue(int count, int total);
    // Colour keys; empty keys leave the bar uncoloured.
    void setColors(const QString& barKey, const QString& textKey);

    const QString& captionText() const { return m_strCaption; }
    int count() const { return m_nCount; }
    int total() const { return m_nTotal; }
    const QString& barColorKey() const { return m_strBarKey; }
    const QString& textColorKey() const { return m_strTextKey; }
    uicore::CLabel* captionLabel() const { return m_pCaption; }
    QWidget* barArea() const { return m_pBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintBar();
    // The caption on one line when the bar is wide enough, else in the smaller font broken after
    // its "~", so that a narrow bar still shows the whole range.
    void fitCaption();

    QString m_strCaption;
    int m_nCount = 0;
    int m_nTotal = 0;
    QString m_strBarKey;
    QString m_strTextKey;
    uicore::CBaseWidget* m_pBar;
    uicore::CLabel* m_pCaption;
};

// One of the three totals under the bars: a colour strip, "下跌 N" / "平盘 N" / "上涨 N" with its
// arrow, and the share of all stocks. GUI thread.
class CHistogramButtomItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Type
    {
        TypeFall = 0,
        TypeFlat = 1,
        TypeRise = 2,
    };

    explicit CHistogramButtomItem(int type, QWidget* parent = nullptr);

    void setCount(int count);
    // Percent units (12.5 means 12.5 %).
    void setShare(double share);
    void setRiseFallMode(int mode);

    int type() const { return m_nType; }
    int count() const { return m_nCount; }
    double share() const { return m_dShare; }
    int riseFallMode() const { return m_nMode; }
    // What the next paint uses.
    QString colorKey() const;
    QString iconKey() const;
    QString labelText() const;
    QString shareText() const;
    // Where the label with its icon ends and where the share starts (x in the item): the share
    // stands at the right edge, or right of the label where the item is too narrow for both.
    int labelRight() const;
    int shareLeft() const;
    // Room for the label, the gap and the share side by side (the flat total at least its 130).
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nType;
    int m_nMode = 0;
    int m_nCount = 0;
    double m_dShare = 0;
};

// The hot-spot boards' rise/fall distribution: one bar per change bucket of a QueryRFCountRsp,
// rebuilt when the number of buckets changes and updated in place otherwise, and the fall, flat
// and rise totals with their shares. GUI thread.
class CHistogramWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    // More buckets than this is no distribution a board can show: such a reply is refused.
    static constexpr int kMaxSections = 64;

    explicit CHistogramWidget(QWidget* parent = nullptr);
    ~CHistogramWidget() override;

    void setData(const std::shared_ptr<norva::quote::QueryRFCountRsp>& reply);
    void setRiseFallMode(int mode);

    // The caption of a bucket of bounds scaled by 10,000.
    static QString sectionCaption(qint64 minRatio, qint64 maxRatio);
    // 0 fall, 1 flat, 2 rise.
    static int sectionClass(qint64 minRatio, qint64 maxRatio);

    int riseFallMode() const { return m_nMode; }
    bool needsRebuild() const { return m_bNeedRebuild; }
    const QMap<int, CHistogramColItem*>& bars() const { return m_bars; }
    CHistogramButtomItem* total(int type) const;
    QGridLayout* grid() const { return m_pGrid; }
    // The narrowest width at which every bar shows its whole caption (in two lines where it must)
    // and no total runs into the next: what a board that narrows the chart should keep. The chart
    // widens its minimum to it when its totals grow.
    int compactWidth() const;
    // The narrowest the grid lays its bars and totals in, its gaps and side margins at their
    // narrowest: the chart's own minimum.
    int leastWidth() const;
    // The least height at which each bar keeps room above its count and caption and the totals
    // show whole, the grid's gaps and margins narrowed: what a short board can leave it.
    static int compactHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildDefault();
    void rebuild(const norva::quote::QueryRFCountRsp& reply);
    void buildFrame();
    void colorSideBars();
    // The minimum width the bars and totals take with the narrowest gaps.
    void keepCompactWidth();
    // The gaps between the columns as wide as the width leaves room for, 4 to 16 pixels; in a
    // short chart the gap over the totals and the margins above and below narrow to 4.
    void fitSpacing();

    int m_nMode = 0;
    QMap<int, CHistogramColItem*> m_bars;
    CHistogramButtomItem* m_pFall = nullptr;
    CHistogramButtomItem* m_pFlat = nullptr;
    CHistogramButtomItem* m_pRise = nullptr;
    QVBoxLayout* m_pOuter = nullptr;
    uicore::CImageWidget* m_pFrame = nullptr;
    QGridLayout* m_pGrid = nullptr;
    bool m_bNeedRebuild = true;
};

}  // namespace norva::pylon::ui
