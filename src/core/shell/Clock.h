#pragma once
// Time as the program compares it: a day count (days since 30 December 1899, the
// fraction being the time of day).  Timed rules read the time through a Clock so
// that tests can move it by hand.

namespace velarin {

using DayCount = double;

constexpr DayCount kOneSecond = 1.0 / 86400.0;

class Clock {
public:
    virtual ~Clock() = default;
    virtual DayCount now() const = 0;
};

// The wall clock, in local time.
class SystemClock final : public Clock {
public:
    DayCount now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DayCount start = 45000.5) : m_now(start) {}
    DayCount now() const override { return m_now; }
    void set(DayCount t) { m_now = t; }
    void advanceSeconds(double s) { m_now += s * kOneSecond; }

private:
    DayCount m_now;
};

} // namespace velarin
