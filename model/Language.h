#pragma once

// The language of the windows, of the texts drawn in the picture and of the faults the model
// reports to them. Russian is the program's own; English is its translation and the command
// line's.
enum class Language { Russian, English };
