#pragma once

// The model names the language: its faults are worded in either.
#include "model/Language.h"
