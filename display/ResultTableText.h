#pragma once

#include "model/ResultTable.h"

#include <array>
#include <string>
#include <vector>

// The rows of Res as delimited text for files and spreadsheets: the header
// rod,n,x,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk, then one line per record. rod counts the table's rods from 1;
// every value is the shortest text that reads back to the same double, with decimalSep as its
// separator.
std::string ResultTableText(const ResultTable& Res, char delimiter = ',', char decimalSep = '.');

// The names of the columns of ResultTableText, in order.
extern const std::array<const char*, 11> ResultTableColumns;

// The rod of every row of Res, counted from 1.
std::vector<int> RodOfRows(const ResultTable& Res);
