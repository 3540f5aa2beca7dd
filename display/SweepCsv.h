#pragma once

#include "model/FrequencyResponse.h"

#include <string>
#include <vector>

// A frequency response as comma-separated text: the header w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk, then one
// line per point with the largest amplitudes, each the shortest text that reads back to the
// same double. A point whose run failed keeps its frequency and leaves the amplitudes empty.
std::string SweepCsvText(const std::vector<SweptPoint>& points);

// The header line and the line of one point of that text, for writing it as the points come.
std::string SweepCsvHeader();
std::string SweepCsvLine(const SweptPoint& point);
