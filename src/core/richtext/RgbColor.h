#pragma once
// A colour of rich text, kept without any display library so that the core can
// carry it.  The windows convert it to and from their own colour type.
#include <QtGlobal>

namespace velarin {

struct RgbColor {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    bool operator==(const RgbColor&) const = default;

    // 0xRRGGBB, as colours are usually written.
    static constexpr RgbColor fromRgb(quint32 rgb)
    {
        return {quint8((rgb >> 16) & 0xff), quint8((rgb >> 8) & 0xff), quint8(rgb & 0xff)};
    }
    constexpr quint32 rgb() const { return (quint32(red) << 16) | (quint32(green) << 8) | blue; }

    // 0xBBGGRR, the order of the colour numbers kept in idea bases and in word
    // processors' shape properties.
    static constexpr RgbColor fromBgr(quint32 bgr)
    {
        return {quint8(bgr & 0xff), quint8((bgr >> 8) & 0xff), quint8((bgr >> 16) & 0xff)};
    }
    constexpr quint32 bgr() const { return (quint32(blue) << 16) | (quint32(green) << 8) | red; }
};

} // namespace velarin
