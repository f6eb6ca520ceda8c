#pragma once

#include <QTime>

#include "core/UiCore/CustomerWidgets/soft_keyboard.h"

namespace norva::pylon::uicore {

class CLabel;

// One column of the time pad: five values with the chosen one in the middle, stepped by the wheel
// and by clicks on the outer values, never below its minimum. Types: 0 hours, 1 minutes, 2 colons.
class CTimeWidget : public CBaseWidget
{
    Q_OBJECT

public:
    enum ColumnType
    {
        HourColumn = 0,
        MinuteColumn = 1,
        SeparatorColumn = 2,
    };

    CTimeWidget(int type, QWidget* parent = nullptr);

    void setHour(int hour);
    void setMinute(int minute);
    int hour() const { return m_nHour; }
    int minute() const { return m_nMinute; }
    void setMinimum(int hour, int minute);
    CLabel* label(int index) const { return m_labels[index]; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    // Always with an invalid time: only tells that the column changed.
    void sigSetEditTime(const QTime& time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showAround(int value, int count);
    void offer(int value);

    int m_nType;
    CLabel* m_labels[5] = {};
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nMinHour = 0;
    int m_nMinMinute = 0;
};

// The time pad (keyboard type 5): hours, colons, minutes; every change is written at once.
class CSoftTimeWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    explicit CSoftTimeWidget(QWidget* parent = nullptr);

    int keyboardType() const override { return 5; }
    void setTime(const QTime& time);
    void setMinimumTime(const QTime& time);
    QTime editedTime() const { return m_time; }
    CTimeWidget* hourColumn() const { return m_pHours; }
    CTimeWidget* minuteColumn() const { return m_pMinutes; }

signals:
    void sigSetEditTime(const QTime& time);

public slots:
    void slotSetTime(const QTime& time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTimeWidget* m_pHours = nullptr;
    CTimeWidget* m_pSeparator = nullptr;
    CTimeWidget* m_pMinutes = nullptr;
    QTime m_time;
};

// The time edit (keyboard type 5): read-only, "HH:MM" from its pad.
class CSoftTimeLineEdit : public CSoftKeyboardLineEdit
{
    Q_OBJECT

public:
    explicit CSoftTimeLineEdit(int id, QWidget* parent = nullptr);

    QTime time() const { return m_time; }
    void setTime(const QTime& time);
    void setMinimumTime(const QTime& time);
    CSoftTimeWidget* timePad() const { return qobject_cast<CSoftTimeWidget*>(keyboard()); }

private:
    QTime m_time;
};

}  // namespace norva::pylon::uicore
