#pragma once

#include <QCoreApplication>
#include <QString>

// The unit the frequency response shows frequencies in: the circular frequency w in rad/s, or
// the frequency f = w / 2π in Hz. Everything is computed in rad/s.
struct FrequencyUnit {
    bool hz = false;

    static constexpr double TwoPi = 6.283185307179586;
    double ToAxis(double w) const { return hz ? w / TwoPi : w; }
    double FromAxis(double x) const { return hz ? x * TwoPi : x; }
    QString Name() const
    {
        return hz ? QCoreApplication::translate("FrequencyUnit", "Гц")
                  : QCoreApplication::translate("FrequencyUnit", "рад/с");
    }
    QString Symbol() const { return hz ? QStringLiteral("f") : QStringLiteral("w"); }
};
