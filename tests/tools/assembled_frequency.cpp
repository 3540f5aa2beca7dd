// The natural frequencies of a structure file by the independent assembled model (the README's
// verification table compares ksw-cli with it):
//
//   assembled_frequency FILE REFINE N FROM TO
//
// prints the N-th natural frequency of the structure above FROM, located by bisection on the
// assembled model's count between FROM and TO (rad/s) to 1e-10 of it; exit status 1 where the
// count does not rise by at least N between them.
#include "../model/AssembledStructure.h"

#include "model/StructureFileReader.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: assembled_frequency FILE REFINE N FROM TO\n");
        return 2;
    }
    try {
        const UserStructure s = ReadStructureFile(argv[1]);
        const int refine = std::stoi(argv[2]), n = std::stoi(argv[3]);
        double lo = std::stod(argv[4]), hi = std::stod(argv[5]);
        auto count = [&](double w) {
            const int negative = AssembledStructure(s, refine, w).NegativePivots(w);
            if (negative < 0)
                throw std::runtime_error("an exactly zero pivot at w = " + std::to_string(w));
            return negative;
        };
        const int below = count(lo) + n - 1;
        if (count(hi) <= below) {
            std::fprintf(stderr, "assembled_frequency: fewer than %d natural frequencies in %s..%s\n",
                         n, argv[4], argv[5]);
            return 1;
        }
        while (hi - lo > 1e-10 * hi)
            (count((lo + hi) / 2) > below ? hi : lo) = (lo + hi) / 2;
        std::printf("%.12g\n", (lo + hi) / 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assembled_frequency: %s\n", e.what());
        return 1;
    }
    return 0;
}
