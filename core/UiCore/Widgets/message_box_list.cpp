/*
 * Runs message boxes modally and lets them all be hidden and brought back without losing a waiting
 * caller's answer. run() lists a box and loops over exec(); setAllHidden(true) marks the running
 * boxes as interrupted and hides them, which ends their exec(). run() then waits in a local event
 * loop until setAllHidden(false) quits it, and runs the box again.
 */
#include "core/UiCore/Widgets/message_box_list.h"

#include <QEventLoop>

#include <algorithm>

#include "core/UiCore/Widgets/base_dialog.h"

namespace norva::pylon::uicore {

CMessageBoxList& CMessageBoxList::instance()
{
    static CMessageBoxList list;
    return list;
}

// The pointer goes stale when m_entries changes, so run() looks the entry up again after every
// event loop.
CMessageBoxList::Entry* CMessageBoxList::find(const CBaseDialog* box)
{
    for (Entry& entry : m_entries) {
        if (entry.box == box) {
            return &entry;
        }
    }
    return nullptr;
}

bool CMessageBoxList::contains(const CBaseDialog* box) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [box](const Entry& e) { return e.box == box; });
}

bool CMessageBoxList::remove(const CBaseDialog* box)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [box](const Entry& e) { return e.box == box; });
    if (it == m_entries.end()) {
        return false;
    }
    m_entries.erase(it);
    return true;
}

int CMessageBoxList::run(CBaseDialog* box, bool okOnly)
{
    if (box == nullptr) {
        return CBaseDialog::CmdClose;
    }
    Entry added;
    added.box = box;
    added.okOnly = okOnly;
    // Listed even while hidden, so that setAllHidden(false) can decide what becomes of it.
    m_entries.push_back(added);
    if (m_bHidden) {
        box->hide();
        return 0;
    }
    QPointer<CBaseDialog> guard(box);
    for (;;) {
        // Reset on every pass, or an old interruption would be taken for a new one and the user's
        // answer lost.
        if (Entry* entry = find(box)) {
            entry->running = true;
            entry->interrupted = false;
        }
        const int result = box->exec();
        if (!guard) {
            return CBaseDialog::CmdClose;
        }
        Entry* entry = find(box);
        // No entry means the box was answered and removed itself.
        if (entry == nullptr || !entry->interrupted) {
            if (entry != nullptr) {
                entry->running = false;
            }
            return result;
        }
        // Hidden by the lock: wait for it to end, then run the box again for the user's answer.
        entry->waitingCaller = true;
        // If the lock has already ended, nothing would quit the loop, so the box is run again
        // directly.
        if (m_bHidden) {
            QEventLoop wait;
            m_waits.push_back(&wait);
            QObject::connect(box, &QObject::destroyed, &wait, &QEventLoop::quit);
            wait.exec();
            m_waits.erase(std::remove(m_waits.begin(), m_waits.end(), &wait), m_waits.end());
        }
        if (!guard) {
            return CBaseDialog::CmdClose;
        }
        if (Entry* again = find(box)) {
            again->waitingCaller = false;
        }
    }
}

int CMessageBoxList::setAllHidden(bool hide)
{
    if (hide == m_bHidden) {
        return -1;
    }
    // Set before any box is hidden, so that a box asked for meanwhile is not shown.
    m_bHidden = hide;
    if (hide) {
        // Copy: hiding a box may run code that edits the list.
        const std::vector<Entry> entries = m_entries;
        for (const Entry& entry : entries) {
            if (Entry* live = find(entry.box); live != nullptr && entry.box) {
                live->interrupted = live->running;
                // The box must outlive the hiding to be shown again.
                entry.box->setAttribute(Qt::WA_DeleteOnClose, false);
                entry.box->hide();
            }
        }
        return -1;
    }
    std::vector<Entry> kept;
    for (const Entry& entry : m_entries) {
        if (!entry.box) {
            continue;
        }
        // Still true for a caller waiting in run(), which clears it only on a real answer.
        if (entry.running) {
            // Its caller runs it again and gets the answer.
            kept.push_back(entry);
            entry.box->show();
        } else if (entry.okOnly) {
            // Asked for while hidden: a notice the user should still see, answered by nobody.
            entry.box->setAttribute(Qt::WA_DeleteOnClose, true);
            entry.box->show();
        } else {
            entry.box->deleteLater();
        }
    }
    m_entries = kept;
    // Quit comes after the list is replaced, so the callers that wake find their entries in it.
    const std::vector<QEventLoop*> loops = m_waits;
    for (QEventLoop* loop : loops) {
        loop->quit();
    }
    return -1;
}

}  // namespace norva::pylon::uicore
