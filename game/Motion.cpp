#include "game/Motion.h"

#include <cmath>

void CMotion::Set(double start, double end)
{
    m_start = start;
    m_end = end;
    m_mean = (start + end) * 0.5;
}

double CMotion::Distance(double t) const
{
    if (m_mean == 0.0)
        return t;
    return ((m_end - m_start) * t * t / 2 + m_start * t) / m_mean;
}

double CMotion::Time(double x) const
{
    // The root of a t^2 / 2 + s t = x m that starts at 0, written so that it
    // holds for a = 0 (even speed) and a < 0 too and never subtracts two
    // nearly equal numbers: t = 2 x m / (s + sqrt(s^2 + 2 a x m)). A distance
    // the walk never covers (the root's radicand below 0) is answered with
    // the radicand taken as 0, which keeps the time outside 0..1 for every
    // mapping with end, start > 0.
    const double a = m_end - m_start;
    const double radicand = m_start * m_start + 2 * a * x * m_mean;
    const double denominator = m_start + std::sqrt(radicand > 0 ? radicand : 0.0);
    if (denominator == 0.0)
        return 0.0;
    return 2 * x * m_mean / denominator;
}
