#pragma once

// The depth mapping of the perspective board. Walking over the board from
// its far edge (t = 0) to its near edge (t = 1) with a speed that grows
// evenly from start to end, Distance(t) is the part of the board picture's
// height covered at time t (Distance(0) = 0, Distance(1) = 1) and Time(x) its
// inverse. With the board's scale at its far and near edge as the two speeds,
// every row's height on the picture is proportional to the board's scale at
// its depth. The mapping needs end > start > 0 to grow towards the viewer.
class CMotion {
public:
    virtual ~CMotion() = default;

    void Set(double start, double end);
    double Distance(double t) const;
    double Time(double x) const;

    double GetStart() const { return m_start; }
    double GetEnd() const { return m_end; }
    double GetMean() const { return m_mean; }

private:
    double m_start = 1.0;
    double m_end = 1.0;
    double m_mean = 1.0;
};
