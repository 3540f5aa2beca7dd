#include "cli/CliMain.h"

#include "display/SweepCsv.h"
#include "model/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// A sweep longer than one block of the command line's streamed output prints what the sweep in
// one piece gives.
TEST(KswCliSweep, ALongSweepPrintsTheWholeSweep)
{
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"--variant", "A", "--load", "Mb", "--sweep", "0:1000:5000"}, out, err), 0)
        << err.str();
    RunSettings settings;
    settings.load = LoadKind::Mb;
    SweepControl control;
    const auto points = RunSweep(SweepFrequencies({0, 1000, 5000, false}),
                                 VariantEvaluatorFactory(settings), 0, control);
    std::vector<SweptPoint> kept;
    for (const ResponsePoint& p : points)
        kept.push_back(Swept(p));
    EXPECT_EQ(out.str(), SweepCsvText(kept));
    EXPECT_EQ(err.str(), "");
}

// Output that takes its first `room` characters and then fails, as a full disk.
class FullAfter : public std::streambuf {
public:
    explicit FullAfter(std::streamsize room) : room_(room) {}

protected:
    int_type overflow(int_type c) override
    {
        if (room_ <= 0)
            return traits_type::eof();
        --room_;
        return traits_type::not_eof(c);
    }

private:
    std::streamsize room_;
};

TEST(KswCliSweep, AFailingWriteEndsTheSweepWithOneMessage)
{
    FullAfter full(1000);
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--variant", "A", "--sweep", "0:1000:10000"}, out, err), 1);
    EXPECT_EQ(err.str(), "ksw-cli: standard output could not be written\n");
}

} // namespace
