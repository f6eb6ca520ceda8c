/*
 * Lets tests see which panel slots ran, with which arguments and in what order. Slots append their
 * entry through note() to one journal shared by all panels, and calls() filters it down to a
 * single panel. The signals have no logic behind them and are there for a test to emit.
 * slotInstrumentDataChange does more than the other slots: it keeps the message and runs a hook
 * before it writes its entry.
 */
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"

namespace norva::test {

// A panel with every signal and slot the panel classes of the factory's table declare, writing
// each slot call (panel, slot name) into one journal; registered under all eight keys, so a
// connection the table does not list shows up as an extra journal line. GUI thread.
class CRecordingPanel : public pylon::ui::ITradeDockableWidget
{
    Q_OBJECT

public:
    using Journal = QVector<QPair<CRecordingPanel*, QString>>;

    CRecordingPanel(const QString& key, int instanceNumber)
        : ITradeDockableWidget(false, key, instanceNumber, 512)
    {
    }
    // Journal entries hold raw pointers. Dropping them here also keeps a later panel at the same
    // address from inheriting old calls.
    ~CRecordingPanel() override { forget(this); }

    static Journal& journal()
    {
        // One list for all panels, so the order of calls across panels can be compared as well. It
        // is handed out by reference, so a test may clear it between steps.
        static Journal entries;
        return entries;
    }
    // The slots this panel recorded, in order.
    QStringList calls() const
    {
        QStringList out;
        for (const auto& entry : journal()) {
            if (entry.first == this) {
                out.append(entry.second);
            }
        }
        return out;
    }
    // Called inside slotInstrumentDataChange, before the call is recorded.
    std::function<void(CRecordingPanel*)> onInstrument;
    // Set before onInstrument runs, so the hook can already read the new message.
    pylon::data::IMessagePtr lastMessage;

    // Only stored for getParam; setting it leaves no journal entry.
    void setParam(const QString& param) override { m_strParam = param; }
    QString getParam() override { return m_strParam; }
    void refresh() override { note("refresh"); }
    void onLayoutChanging() override { note("onLayoutChanging"); }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    // Overload of the signal above, so a connection by pointer to member has to name the parameter
    // type.
    void sigDataChange(QString price);
    void sigDataChangePrice(QString price);
    void sigTypeChange(int type);
    void sigShowTradingPage(int i);
    void sigGlobalEvent(int event);
    void sigTradeModifyClicked(QString sParam, void* pParam);
    void sigTradeCancelClicked(QString sParam, void* pParam);
    void sigHoldTradeModefyClicked(QString sParam, void* pParam);
    void sigHoldTradeCancelClicked(QString sParam, void* pParam);
    void sigHoldTradeAllCancelClicked(QString sParam, void* pParam);
    void sigOrderHisClicked(int type);
    void sigSelfTradeClicked(int type);
    void sigIPOSubClicked();

public slots:
    // Arguments follow the slot name, separated by blanks: type 3 and value 1 give
    // "slotSettingDataChanged 3 1".
    void slotSettingDataChanged(int type, int value) { note(QStringLiteral("slotSettingDataChanged %1 %2").arg(type).arg(value)); }
    void slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr)
    {
        lastMessage = dataPtr;
        // Slots that the hook sets off directly, on this or another panel, are journaled ahead of
        // this call.
        if (onInstrument) {
            onInstrument(this);
        }
        note("slotInstrumentDataChange");
    }
    void slotPriceDataChange(QString qsPrice) { note("slotPriceDataChange " + qsPrice); }
    void slotShowTradingPage(int i) { note(QStringLiteral("slotShowTradingPage %1").arg(i)); }
    void slotOrderHisClicked(int type) { note(QStringLiteral("slotOrderHisClicked %1").arg(type)); }
    void slotSelfTradeClicked(int type) { note(QStringLiteral("slotSelfTradeClicked %1").arg(type)); }
    // The pointer is left out of the entry, so only the string can be checked from the journal.
    void slotTradeModifyClicked(QString s, void*) { note("slotTradeModifyClicked " + s); }
    void slotTradeCancelClicked(QString s, void*) { note("slotTradeCancelClicked " + s); }
    void slotHoldTradeModifyClicked(QString s, void*) { note("slotHoldTradeModifyClicked " + s); }
    void slotHoldTradeCancelClicked(QString s, void*) { note("slotHoldTradeCancelClicked " + s); }
    void slotHoldTradeAllCancelClicked(QString s, void*) { note("slotHoldTradeAllCancelClicked " + s); }
    void KeyChangeSLOT(int key) { note(QStringLiteral("KeyChangeSLOT %1").arg(key)); }
    void slotChartReleaseWeb() { note("slotChartReleaseWeb"); }
    void slotChartCreateWeb() { note("slotChartCreateWeb"); }
    void slotIPOSubcription() { note("slotIPOSubcription"); }
    void slotIPOReleaseWeb() { note("slotIPOReleaseWeb"); }
    void slotIPOCreateWeb() { note("slotIPOCreateWeb"); }
    void slotReleaseWeb() { note("slotReleaseWeb"); }
    void slotCreateWeb() { note("slotCreateWeb"); }
    // Declared by some panel classes and never connected by the factory.
    void slotDataChange(norva::pylon::data::IMessagePtr) { note("slotDataChange"); }
    void slotShowConnectStatus(int, QString) { note("slotShowConnectStatus"); }

private:
    void note(const QString& call) { journal().append({this, call}); }
    static void forget(CRecordingPanel* panel)
    {
        Journal& entries = journal();
        // Runs from the end because remove shifts later entries down. Going forward over two
        // neighbouring entries of this panel would skip the second.
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).first == panel) {
                entries.remove(i);
            }
        }
    }

    QString m_strParam;
};

}  // namespace norva::test
