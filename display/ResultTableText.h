#pragma once

#include "model/ResultTable.h"

#include <array>
#include <string>
#include <vector>

// The data rows of Res as delimited text for files and spreadsheets: the header
// rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk, then one line per record. rod is 1 for the first chain
// collected and 2 for the one appended (its record numbers restart at 0); every value is the
// shortest text that reads back to the same double, with decimalSep as its separator.
std::string ResultTableText(const ResultTable& Res, char delimiter = ',', char decimalSep = '.');

// The names of the columns of ResultTableText, in order.
extern const std::array<const char*, 11> ResultTableColumns;

// The rod of every row of Res (index 0 unused): 1 for the first chain collected, 2 from the row
// where the record numbers start again at 0.
std::vector<int> RodOfRows(const ResultTable& Res);
