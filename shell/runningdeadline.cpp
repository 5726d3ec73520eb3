/*
 * A forever deadline never expires and has -1 left; any other defers to a CupsDeadline built from
 * its end time.
 */
#include "runningdeadline.h"

RunningDeadline::RunningDeadline(const QDeadlineTimer &deadline)
    : m_forever(deadline.isForever()), m_deadline(m_forever ? 0 : deadline.deadline(), true)
{
}

bool RunningDeadline::hasExpired()
{
    return !m_forever && m_deadline.passed();
}

qint64 RunningDeadline::remainingTime()
{
    return m_forever ? -1 : m_deadline.remainingMs();
}
