#pragma once

// What the frequency-response window was last set to: its range and the way it shows the curves,
// as a session keeps them.
struct ResponseView {
    double from = 0;
    double to = 1000;
    int points = 2000;
    bool logSpacing = false;
    bool logAxis = false;
    bool hz = false;
};
