#pragma once

#include <ostream>
#include <string>

// ksw-cli --batch: the cases of source (a file, or "-" for standard input), one JSON object a
// line (see ReadBatchCase), run on `threads` threads (0: one per core this process may use), and
// one result line per line of the input, in its order (see CaseResult), but none for a blank line
// (only white space), which "line" counts all the same: to out, or to the file output, which is
// replaced whole once every result is in (a device or a FIFO gets them as they come). A line that
// does not hold a case that
// runs gets {"line": n, "error": "..."} and the batch goes on. Returns 0 when every case ran;
// otherwise 1, with one message on err: some cases failed (their results are written all the
// same), the input could not be read, or the results could not be written (then output stays as
// it was).
int RunBatch(const std::string& source, const std::string& output, int threads, std::ostream& out,
             std::ostream& err);
