#pragma once

#include "display/ResultTable.h"

#include <string>

// The data rows of Res as comma-separated text: the header rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk, then
// one line per record. rod is 1 for the first chain collected and 2 for the one appended (its
// record numbers restart at 0); every value is the shortest text that reads back to the same
// double, with the full stop.
std::string CsvText(const ResultTable& Res);
