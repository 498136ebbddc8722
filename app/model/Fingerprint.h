// One 64-bit number standing for the values a cached result was built from: the result is kept
// while the number is the same, and no command has to tell the cache of a change.
#ifndef MODEL_FINGERPRINT_H
#define MODEL_FINGERPRINT_H

#include "TSeg.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Each step, rotate, xor the value in and multiply by an odd number, is one to one in the state
// and in the value, so that a change of any one value always gives another number; the last mix
// spreads it over all bits.
class TFingerprint {
public:
    void Add(std::uint64_t v) { h_ = (std::rotl(h_, 5) ^ v) * 0x517CC1B727220A95ull; }
    void Add(double v) { Add(std::bit_cast<std::uint64_t>(v)); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    void Add(const char* text, std::size_t size)
    {
        Add(static_cast<std::uint64_t>(size));
        for (std::size_t i = 0; i < size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text + i, std::min<std::size_t>(8, size - i));
            Add(word);
        }
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    // The shape of a piece; not SortKey, an order key the extent functions write.
    void Add(const TSeg& p)
    {
        Add(static_cast<int>(p.Kind));
        Add(static_cast<int>(p.AzmMode));
        for (double v : {p.SX, p.SY, p.EX, p.EY, p.CX, p.CY, p.Radius, p.SAzm, p.EAzm, p.Angle, p.Length}) Add(v);
    }
    std::uint64_t Value() const
    {
        std::uint64_t z = h_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

#endif
