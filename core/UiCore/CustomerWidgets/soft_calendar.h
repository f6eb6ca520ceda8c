#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QDateTime>

#include <functional>

#include "core/UiCore/CustomerWidgets/soft_keyboard.h"

namespace norva::pylon::uicore {

class CLabel;

// Today as the pickers see it: the data center's trading day unless a test pins it. GUI thread.
QDate calendarToday();
void setCalendarTodayProvider(std::function<QDate()> provider);  // empty restores the trading day

// Year and month of the calendar pad with four paging buttons (ids 2 previous year, 3 previous
// month, 4 next month, 5 next year). In future mode the user pages from the current month on,
// otherwise up to it; a refused step does nothing at all.
class CNavigationBar : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CNavigationBar(QWidget* parent = nullptr);

    void setYearMonth(int year, int month);
    void setFutureMode(bool on) { m_bFutureMode = on; }
    bool isFutureMode() const { return m_bFutureMode; }
    CLabel* yearLabel() const { return m_pYear; }
    CLabel* monthLabel() const { return m_pMonth; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigPreYearClicked();
    void sigPreMonthClicked();
    void sigNextMonthClicked();
    void sigNextYearClicked();
    void sigCurrentPageChange(int year, int month);

private:
    bool allowed(int year, int month) const;

    CLabel* m_pYear = nullptr;
    CLabel* m_pMonth = nullptr;
    bool m_bFutureMode = true;
};

// The "今天" bar under the grid.
class CCalenderToolBar : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CCalenderToolBar(QWidget* parent = nullptr);
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigSetDate(const QString& qsDate);
};

// The month grid: day numbers, the selected day in a filled RGB 55, 115, 225 circle with white digits,
// a day outside the minimum and maximum dates in the disabled text colour.
class CCalendarWidget : public QCalendarWidget
{
public:
    explicit CCalendarWidget(QWidget* parent = nullptr) : QCalendarWidget(parent) {}

protected:
    void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const override;
};

// The calendar pad (keyboard type 4): a click writes the date ("yyyy-MM-dd"), delivers 211 and
// closes the pad; "今天", Escape or another window closes it too.
class CSoftCalendarWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    explicit CSoftCalendarWidget(QWidget* parent = nullptr);

    int keyboardType() const override { return 4; }
    void setDate(const QDate& date);
    void setMinimumDate(const QDate& date);
    void setMaximumDate(const QDate& date);
    void setFutureMode(bool on);
    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    CNavigationBar* navigationBar() const { return m_pNavigation; }
    CCalendarWidget* grid() const { return m_pGrid; }
    CCalenderToolBar* toolBar() const { return m_pToolBar; }

public slots:
    void slotDateClicked(const QDate& date);
    void slotPageChanged(int year, int month);
    void slotActived(const QDate& date);
    void slotSetDate(const QString& qsDate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CNavigationBar* m_pNavigation = nullptr;
    CCalendarWidget* m_pGrid = nullptr;
    CCalenderToolBar* m_pToolBar = nullptr;
};

// The date edit (keyboard type 4): read-only with a date alone, writable with a validated date and
// time of day for a non-zero format type.
class CSoftCalendarLineEdit : public CSoftKeyboardLineEdit
{
    Q_OBJECT

public:
    explicit CSoftCalendarLineEdit(int id, QWidget* parent = nullptr);

    void setDate(const QDate& date);
    QDate date() const;
    QDateTime dateTime() const;
    void setMinimumDate(const QDate& date);
    void setMaximumDate(const QDate& date);
    void setFutureMode(bool on);
    void setDateFormatType(int type, bool withSeconds = false);
    int dateFormatType() const { return m_nFormatType; }
    CSoftCalendarWidget* calendar() const { return qobject_cast<CSoftCalendarWidget*>(keyboard()); }
    // The width that shows a whole date left of the calendar button, in the edit's font and frame.
    int wholeDateWidth() const;
    // Fixes the width at that, never under atLeast (a skin width), again whenever a style sheet or
    // font changes it; a changed width asks the list holding the edit to lay it out again.
    void fitWholeDate(int atLeast);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool textAcceptable() const;
    void refitWholeDate();

    quint8 m_nFormatType = 0;
    QString m_strFormat;
    int m_nDateWidthFloor = 0;  // 0: the owner sizes the edit
};

}  // namespace norva::pylon::uicore
