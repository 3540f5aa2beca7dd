#pragma once

#include "display/RecordingCanvas.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <optional>
#include <vector>

// True for a fill of the whole bitmap of size (in the drawing's pixels): it hides everything
// drawn before it.
bool FillsWhole(const CanvasCall& call, QSize size);

// The pixels a drawing's first calls left on the bitmap, kept for a later drawing that begins with
// the very same calls: a run's picture begins with the schematic, captions and labels of the last
// run's, and copying their pixels costs a small part of painting them. Only calls among which one
// fills the whole bitmap are kept, as their pixels then do not depend on what it held before.
class PictureStart {
public:
    // The number of calls' first calls whose pixels are now in picture: those kept, copied in,
    // where calls begin with them and picture is as large as they were kept on; else 0, picture
    // untouched. changed: where picture may differ from the pixels kept (in the drawing's
    // pixels), if known; else everywhere.
    std::size_t Restore(const std::vector<CanvasCall>& calls, QImage& picture,
                        const std::optional<QRect>& changed) const;
    // Keeps picture as the pixels of calls' first count calls, where one of them fills the whole
    // bitmap of size (in the drawing's pixels); true when kept.
    bool Keep(const std::vector<CanvasCall>& calls, std::size_t count, const QImage& picture,
              QSize size);

private:
    std::vector<CanvasCall> calls_;
    QImage pixels_;
};
