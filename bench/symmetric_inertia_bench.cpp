#include "solver/SymmetricInertia.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// 2 x 2 compliance blocks as a count of "a3b" meets them: diagonal entries of 2^-40 to 2^0 and
// either sign, an off-diagonal entry of up to 1.5 times the geometric mean of the diagonal, equal
// to the bit in one block of five, a last-place difference in the others.
std::vector<Real10> CountBlocks()
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> exponent(-40, 0), unit(-1, 1);
    std::vector<Real10> blocks;
    for (int b = 0; b < 4096; ++b) {
        const Real10 d0 = std::exp2(Real10(exponent(random))) * unit(random);
        const Real10 d1 = std::exp2(Real10(exponent(random))) * unit(random);
        const Real10 off = std::sqrt(std::fabs(d0 * d1)) * unit(random) * 1.5L;
        blocks.insert(blocks.end(), {d0, off, b % 5 == 0 ? off : off * (1 + 0x1p-60L), d1});
    }
    return blocks;
}

// One inertia of a block, its determinant divided out of a product, as a count takes each.
void BM_TwoByTwoInertia(benchmark::State& state)
{
    const std::vector<Real10> blocks = CountBlocks();
    PivotProduct product;
    int negative = 0;
    for (auto _ : state)
        for (size_t b = 0; b < blocks.size(); b += 4) {
            const Inertia in = SymmetricInertia(&blocks[b], 2, 2);
            negative += in.negative;
            product.Divide(in);
        }
    benchmark::DoNotOptimize(negative);
    benchmark::DoNotOptimize(product.Log2());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(blocks.size() / 4));
}
BENCHMARK(BM_TwoByTwoInertia);

} // namespace
