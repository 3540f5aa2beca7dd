#include "display/DecimalChars.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide;

// Room the fast forms need at most: "-18446744073709551615", "-1.23e-20".
constexpr std::ptrdiff_t FastRoom = 32;

// |value| = m * 2^e exactly.
struct Binary {
    std::uint64_t m;
    int e;
};

Binary Decompose(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (field == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t(1) << 52), field - 1075};
}

// 10^0 .. 10^38, each below 2^127.
constexpr int MaxPow10 = 38;
struct Pow10Table {
    Wide p[MaxPow10 + 1];
    constexpr Pow10Table() : p()
    {
        p[0] = 1;
        for (int k = 1; k <= MaxPow10; ++k)
            p[k] = p[k - 1] * 10;
    }
};
constexpr Pow10Table Pow10;

// How far the exact value lies past its floor, in halves of a unit.
enum class Rest { None, BelowHalf, Half, AboveHalf };

Rest RestOf(Wide r, Wide den)
{
    if (r == 0)
        return Rest::None;
    if (2 * r < den)
        return Rest::BelowHalf;
    return 2 * r == den ? Rest::Half : Rest::AboveHalf;
}

// floor(m * 2^e * 10^k) and the rest beyond it; false where the exact arithmetic would leave
// 126 bits (so that twice a rest still fits).
bool ScaledFloor(Binary b, int k, Wide& floor, Rest& rest)
{
    constexpr int Bits = 126;
    if (b.m == 0) {
        floor = 0;
        rest = Rest::None;
        return true;
    }
    if (k > 22 || k < -MaxPow10)
        return false;
    if (k >= 0) {
        const Wide num = b.m * Pow10.p[k]; // below 2^53 * 10^22 < 2^127
        if (num >> Bits)
            return false;
        if (b.e >= 0) {
            if (b.e >= Bits || (num >> (Bits - b.e)) != 0)
                return false;
            floor = num << b.e;
            rest = Rest::None;
            return true;
        }
        const int s = -b.e; // divided by 2^s: a shift
        if (s >= Bits)
            return false;
        floor = num >> s;
        rest = RestOf(num & ((Wide(1) << s) - 1), Wide(1) << s);
        return true;
    }
    Wide num = b.m, den = Pow10.p[-k];
    if (b.e >= 0) {
        if (b.e >= Bits || (num >> (Bits - b.e)) != 0)
            return false;
        num <<= b.e;
    } else {
        if (-b.e >= Bits || (den >> (Bits + b.e)) != 0)
            return false;
        den <<= -b.e;
    }
    if ((num >> 64) == 0 && (den >> 64) == 0) {
        const auto n = static_cast<std::uint64_t>(num), d = static_cast<std::uint64_t>(den);
        floor = n / d;
        rest = RestOf(n % d, d);
    } else {
        floor = num / den;
        rest = RestOf(num % den, den);
    }
    return true;
}

// To nearest, an exact half to the even neighbour.
Wide Rounded(Wide floor, Rest rest)
{
    return floor + (rest == Rest::AboveHalf || (rest == Rest::Half && (floor & 1)));
}

// The decimal digits of v, at least `digits` of them (leading zeros), at first; returns the end.
char* Digits(char* first, std::uint64_t v, int digits)
{
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 || n < digits);
    while (n > 0)
        *first++ = reversed[--n];
    return first;
}

// Fixed with 0..3 decimals; nullptr where the fast arithmetic does not reach.
char* Fixed(char* first, double value, int precision)
{
    Wide floor;
    Rest rest;
    if (!ScaledFloor(Decompose(value), precision, floor, rest))
        return nullptr;
    const Wide q = Rounded(floor, rest);
    if ((q >> 64) != 0)
        return nullptr;
    const auto scaled = static_cast<std::uint64_t>(q);
    if (std::signbit(value))
        *first++ = '-';
    std::uint64_t unit = 1;
    for (int i = 0; i < precision; ++i)
        unit *= 10;
    first = Digits(first, scaled / unit, 1);
    if (precision > 0) {
        *first++ = '.';
        first = Digits(first, scaled % unit, precision);
    }
    return first;
}

// Scientific with 2 decimals; nullptr where the fast arithmetic does not reach.
char* Scientific2(char* first, double value)
{
    const bool negative = std::signbit(value);
    std::uint64_t q = 0;
    int exponent = 0;
    if (value != 0) {
        const Binary b = Decompose(value);
        if (b.m < (std::uint64_t(1) << 52))
            return nullptr; // subnormal, far below the fast range
        // floor(log10(2^p)) for the binary exponent p: the decimal exponent or one below it.
        const int p = b.e + 52;
        exponent = (p * 78913) >> 18;
        Wide floor;
        Rest rest;
        if (!ScaledFloor(b, 2 - exponent, floor, rest))
            return nullptr;
        if (floor >= 1000) { // a digit too many: the exponent is one more, the last digit rest
            const auto tens = static_cast<std::uint64_t>(floor); // below 2000
            const auto last = static_cast<int>(tens % 10);
            floor = tens / 10;
            ++exponent;
            rest = last < 5 ? (last == 0 && rest == Rest::None ? Rest::None : Rest::BelowHalf)
                   : last > 5 || rest != Rest::None ? Rest::AboveHalf
                                                    : Rest::Half;
        }
        q = static_cast<std::uint64_t>(Rounded(floor, rest));
        if (q == 1000) {
            q = 100;
            ++exponent;
        }
    }
    if (negative)
        *first++ = '-';
    *first++ = static_cast<char>('0' + q / 100);
    *first++ = '.';
    *first++ = static_cast<char>('0' + q / 10 % 10);
    *first++ = static_cast<char>('0' + q % 10);
    *first++ = 'e';
    *first++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent; // below 100 in the fast range
    *first++ = static_cast<char>('0' + magnitude / 10);
    *first++ = static_cast<char>('0' + magnitude % 10);
    return first;
}

} // namespace

std::to_chars_result DecimalChars(char* first, char* last, double value, std::chars_format form,
                                  int precision)
{
    if (last - first >= FastRoom && std::isfinite(value)) {
        char* end = nullptr;
        if (form == std::chars_format::fixed && precision >= 0 && precision <= 3)
            end = Fixed(first, value, precision);
        else if (form == std::chars_format::scientific && precision == 2)
            end = Scientific2(first, value);
        if (end)
            return {end, std::errc()};
    }
    return std::to_chars(first, last, value, form, precision);
}
