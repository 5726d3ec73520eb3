#pragma once

#include "cupswatch.h"

#include <QDeadlineTimer>

// A deadline of the window's own waits that leaves out the time the process
// could not run, as the CUPS questions' do (CupsDeadline): a wait that ran
// out while the process was stopped gets another look at what it waits for
// before it gives up. It holds the watch's ticking while it lives.
class RunningDeadline
{
public:
    explicit RunningDeadline(const QDeadlineTimer &deadline);
    bool hasExpired();
    qint64 remainingTime();
    bool isForever() const { return m_forever; }

private:
    const CupsWatch::Hold m_hold;
    const bool m_forever;
    CupsDeadline m_deadline;
};
