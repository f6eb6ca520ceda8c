#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CSoftCalendarLineEdit;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The bar above a history page's table: "开始时间" and a start date, "结束时间" and an end date,
// and "查询", on one line where the bar is wide enough, else the end and 查询 on a second line
// under the start (the bar taller), so every part is whole wherever the bar stands. The dates
// never lie after today (the start today − 6 days, the end today at first); a query spans at most
// 90 days and is refused, with the reason in a box over the page, while no account of the page's
// kind is logged in. The page passes its messages through takeMsg; what a query sends is the
// page's. GUI thread.
class CHisQueryBar : public uicore::CWidgetList
{
    Q_OBJECT

public:
    struct Ids
    {
        int query;
        int start;
        int end;
    };
    // Object names of the bar and its parts; none where empty.
    struct Names
    {
        QString bar;
        QString start;
        QString end;
        QString query;
    };
    struct Options
    {
        Ids ids;
        Names names;
        // The dates may be typed as well as picked.
        bool typedDates = false;
        // Both dates' limit moves to the day of each query and date message, not the end's alone.
        bool followsToday = false;
        // An end before the start is refused as "开始日期不能大于结束日期".
        bool startWording = false;
    };
    struct Hooks
    {
        // An account of the page's kind is logged in.
        std::function<bool()> unlocked;
        // The checked range: the page empties itself and asks for it.
        std::function<void(const QDate& start, const QDate& end)> send;
    };

    // page: the parent of the bar and of the boxes it shows.
    CHisQueryBar(Options options, Hooks hooks, QWidget* page);
    ~CHisQueryBar() override;

    uicore::CSoftCalendarLineEdit* startEdit() const { return m_pStart; }
    uicore::CSoftCalendarLineEdit* endEdit() const { return m_pEnd; }
    uicore::CPushButton* queryButton() const { return m_pQuery; }

    // Command 5 from 查询 runs the query; 79 and 84 from a date keep the range in order. False for
    // any other message, which the page handles on.
    bool takeMsg(std::uint32_t code, std::uint32_t w);
    void retranslateUi() override;
    // As wide as the two lines need.
    QSize minimumSizeHint() const override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // "该时间段内无数据" over the page, after a reply that left it empty.
    static void tellNoData(QWidget* page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int oneLineWidth() const;
    int twoLinesWidth() const;
    // The parts on one line or two, the bar's height to match.
    void place();
    uicore::CSoftCalendarLineEdit* makeDate(int id, const QDate& date, const QString& name);
    uicore::CSimpleTextWidget* makeCaption(const QString& text);
    void followToday();
    void query();
    void keepOrder(std::uint32_t editId);
    void refuse(const QString& text);

    Options m_options;
    Hooks m_hooks;
    QWidget* m_pPage;
    uicore::CSimpleTextWidget* m_pStartLabel = nullptr;
    uicore::CSimpleTextWidget* m_pEndLabel = nullptr;
    uicore::CSoftCalendarLineEdit* m_pStart = nullptr;
    uicore::CSoftCalendarLineEdit* m_pEnd = nullptr;
    uicore::CPushButton* m_pQuery = nullptr;
};

// The query bar side of a history page: its parts once the page is set up (null before), and
// what the page passes on to the bar. GUI thread.
class CHisQueryHost
{
public:
    uicore::CSoftCalendarLineEdit* startEdit() const;
    uicore::CSoftCalendarLineEdit* endEdit() const;
    uicore::CPushButton* queryButton() const;

protected:
    CHisQueryHost() = default;
    ~CHisQueryHost() = default;

    // For the page's set-up: the bar made over page and laid into list, above what follows.
    void installQueryBar(CHisQueryBar::Options options, CHisQueryBar::Hooks hooks, QWidget* page,
                         uicore::CWidgetList* list);
    // The bar's messages (CHisQueryBar::takeMsg); false for any other and before the set-up.
    bool takeQueryMsg(std::uint32_t code, std::uint32_t w);
    void retranslateQueryBar();

private:
    CHisQueryBar* m_pBar = nullptr;
};

}  // namespace norva::pylon::ui
