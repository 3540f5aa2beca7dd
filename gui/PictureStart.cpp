/*
 * Saves repainting by keeping the pixels that a list of drawing calls produced and copying them
 * back when a later list starts with equal calls. Keep stores the calls together with the picture,
 * and Restore compares against both and returns how many calls the caller may skip.
 */
#include "gui/PictureStart.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameBitmaps(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() &&
           a.devicePixelRatio() == b.devicePixelRatio();
}

} // namespace

bool FillsWhole(const CanvasCall& call, QSize size)
{
    const CallArguments& v = call.ints;
    return call.kind == CallKind::FillRect && v[0] <= 0 && v[1] <= 0 && v[2] >= size.width() &&
           v[3] >= size.height();
}

std::size_t PictureStart::Restore(const std::vector<CanvasCall>& calls, QImage& picture,
                                  const std::optional<QRect>& changed) const
{
    // The length is tested before std::equal, which reads calls_.size() elements of calls.
    if (calls_.empty() || calls.size() < calls_.size() || !SameBitmaps(pixels_, picture) ||
        !std::equal(calls_.begin(), calls_.end(), calls.begin()))
        return 0;
    const qreal ratio = picture.devicePixelRatio();
    // Scaling to bitmap pixels rounds outwards: at ratio 1.5 a column at 1 of width 1 covers 1.5
    // to 3 and becomes 1 to 3. The intersection keeps the row copies inside the bitmap.
    const QRect area =
        changed ? QRectF(QPointF(changed->topLeft()) * ratio, QSizeF(changed->size()) * ratio)
                      .toAlignedRect()
                      .intersected(picture.rect())
                : picture.rect();
    const int bytesPerPixel = picture.depth() / 8;
    const auto length = static_cast<std::size_t>(area.width() * bytesPerPixel);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + area.left() * bytesPerPixel,
                    pixels_.constScanLine(y) + area.left() * bytesPerPixel, length);
    return calls_.size();
}

bool PictureStart::Keep(const std::vector<CanvasCall>& calls, std::size_t count,
                        const QImage& picture, QSize size)
{
    const auto end = calls.begin() + static_cast<std::ptrdiff_t>(count);
    if (!std::any_of(calls.begin(), end,
                     [size](const CanvasCall& call) { return FillsWhole(call, size); }))
        return false;
    calls_.assign(calls.begin(), end);
    // With equal size, format and ratio the old buffer is reused.
    if (SameBitmaps(pixels_, picture))
        std::memcpy(pixels_.bits(), picture.constBits(),
                    static_cast<std::size_t>(picture.sizeInBytes()));
    else
        pixels_ = picture.copy();
    return true;
}
