#include "model/ResultTable.h"

#include <cmath>

void CollectResults(ResultTable& Res, const std::vector<TElem>& elems, int mode) {
    // An append starts on the spare row of the previous collection; an empty table has none.
    const bool append = mode == 2 && !Res.Empty();
    if (!append)
        for (auto& column : Res.col)
            column.clear();
    const int start = append ? Res.H() : 1;

    // One more row than the data: the new last row is the zero spare row.
    const std::size_t length = start + elems.size() + 1;
    for (auto& column : Res.col)
        column.resize(length, 0.0);

    for (std::size_t k = 0; k < elems.size(); ++k) {
        const TElem& e = elems[k];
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

void ComputeMaxima(ResultTable& Res) {
    if (Res.Empty())
        return;
    for (int c = ResX; c <= ResNk; ++c)
        Res.col[c][0] = 0;
    // Over both rods and the spare row, so the two rods share one vertical scale per quantity.
    for (int c = ResWn; c <= ResNk; ++c)
        for (int i = 1; i <= Res.H(); ++i)
            if (std::fabs(Res.col[c][i]) > Res.col[c][0])
                Res.col[c][0] = std::fabs(Res.col[c][i]);
}

void ComputeScales(ResultTable& Res) {
    if (Res.Empty())
        return;
    // Pixels per unit that put the largest amplitude 60 pixels from the rod axis; a quantity
    // that is zero everywhere keeps scale 0 and is not drawn.
    for (int c = ResWn; c <= ResNk; ++c)
        if (Res.col[c][0] > 0)
            Res.col[c][0] = 60 / Res.col[c][0];
}
