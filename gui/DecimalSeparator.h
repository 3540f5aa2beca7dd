#pragma once

// The decimal separator of the user's locale, as every number the windows read or show uses
// it. Read afresh at each call from the default locale, which is the system's unless the
// program (or a test) sets another with QLocale::setDefault.
char DecimalSeparator();
