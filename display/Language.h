#pragma once

// The language of the windows and of the texts drawn in the picture. Russian is the program's
// own; English is its translation.
enum class Language { Russian, English };
