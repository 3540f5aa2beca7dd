#include "model/ResultTable.h"

#include <cmath>

void AppendRod(ResultTable& Res, const std::vector<TElem>& records)
{
    const std::size_t start = Res.col[0].size();
    Res.rodStart.push_back(static_cast<int>(start));
    for (auto& column : Res.col)
        column.resize(start + records.size());

    for (std::size_t k = 0; k < records.size(); ++k) {
        const TElem& e = records[k];
        const std::size_t r = start + k;
        Res.col[ResX][r] = e.Pos[0];
        // The only column with its sign reversed: plot and listing show minus the n displacement.
        Res.col[ResWn][r] = -e.Disp[1];
        Res.col[ResVb][r] = e.Disp[5];
        Res.col[ResMb][r] = e.Force[5];
        Res.col[ResNn][r] = e.Force[1];
        Res.col[ResMk][r] = e.Force[3];
        Res.col[ResVk][r] = e.Disp[3];
        Res.col[ResWk][r] = e.Disp[0];
        Res.col[ResNk][r] = e.Force[0];
        Res.col[ResNum][r] = e.Num;
    }
}

QuantityMaxima MaximaOf(const ResultTable& Res)
{
    // Over every rod, so the rods share one vertical scale per quantity.
    QuantityMaxima maxima{};
    for (int c = ResWn; c <= ResNk; ++c)
        for (double v : Res.col[c])
            if (std::fabs(v) > maxima[c - ResWn])
                maxima[c - ResWn] = std::fabs(v);
    return maxima;
}
