#pragma once

#include <optional>

class QLineEdit;

// The number a field holds, read with the locale's decimal separator; nothing when its text is
// not a number.
std::optional<double> NumberIn(const QLineEdit* field);
