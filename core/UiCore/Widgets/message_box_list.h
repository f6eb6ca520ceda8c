#pragma once

#include <QPointer>

class QEventLoop;

#include <vector>

namespace norva::pylon::uicore {

class CBaseDialog;

// The process-wide list of open message boxes, so that the idle lock can hide them all and show
// them again. A caller whose box is hidden while it runs keeps waiting and gets the button the
// user clicks once the boxes are shown again; a box asked for while they are hidden answers 0 at
// once and, when the lock ends, only an OK-only one is shown (without blocking), the rest are
// dropped. GUI thread.
class CMessageBoxList
{
public:
    static CMessageBoxList& instance();

    // Adds the box to the end of the list and runs it modally; 0 at once while boxes are hidden.
    // A box destroyed while it waits gives 101 (closed), never a consent.
    int run(CBaseDialog* box, bool okOnly);

    // True when the box was in the list.
    bool remove(const CBaseDialog* box);
    bool contains(const CBaseDialog* box) const;
    int size() const { return static_cast<int>(m_entries.size()); }

    int setAllHidden(bool hide);
    bool isHidden() const { return m_bHidden; }

    // The boxes on the screen, for the cascade.
    int shownCount() const { return m_nShown; }
    void noteShown() { ++m_nShown; }
    void noteHidden() { m_nShown = m_nShown > 0 ? m_nShown - 1 : 0; }

private:
    struct Entry
    {
        QPointer<CBaseDialog> box;
        bool okOnly = false;
        bool running = false;
        bool interrupted = false;  // hidden by the lock while its modal loop ran
        bool waitingCaller = false;
    };

    Entry* find(const CBaseDialog* box);

    std::vector<Entry> m_entries;
    bool m_bHidden = false;
    int m_nShown = 0;
    std::vector<QEventLoop*> m_waits;  // callers waiting for the lock to end
};

}  // namespace norva::pylon::uicore
