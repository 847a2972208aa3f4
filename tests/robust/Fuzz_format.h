// How the fuzzer reads its input: a stream of operations on the library,
// each followed by what it needs.  Shared by the harness and by the program
// that writes the seed corpus, so a seed means what it was written to mean.
//
//   input     := op*                        (at most Max_ops; the rest is ignored)
//   op        := Op_sanka array | Op_dame array | Op_anser      (byte % 3)
//   array     := shape [extra] [lbound] [long-mark] content
//   shape     := kind (low 3 bits) | flags (high 5 bits)
//   content   := raw: u16 count, then that many i16 (little-endian)
//              | structured roster or structured dame lists (below)
//
// Every read past the end of the input gives 0, so any byte string is a
// valid input, and a short one simply ends in zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

enum Op : uint8_t { Op_sanka = 0, Op_dame = 1, Op_anser = 2 };
inline constexpr int Max_ops = 48;
inline constexpr int Max_ansers = 6;

// What the descriptor looks like.  The data block always holds exactly what
// the descriptor declares (up to what the load needs), and ends right before
// a page the process may not read.
enum Kind : uint8_t {
    Kind_good = 0,          // one dimension; extra: u8, >= 128 adds (extra - 128) elements
    Kind_good_too = 1,      // the same, so that good arrays are common
    Kind_short = 2,         // one dimension; extra: u16 % needed elements
    Kind_null_ref = 3,      // the reference itself is null
    Kind_null_desc = 4,     // the reference points to a null descriptor
    Kind_no_dims = 5,       // cDims 0, though the bound counts enough elements
    Kind_element_size = 6,  // extra: u8 element size (2 is read as 1)
    Kind_more_dims = 7,     // extra: u8 dims (2 + % 4), then u8 count per dimension
};
enum Flag : uint8_t {
    Flag_misaligned = 1 << 3,  // data block starts at an odd address
    Flag_lbound = 1 << 4,      // lbound: i16 lower bound (else 0)
    Flag_raw = 1 << 5,         // raw content instead of structured
    Flag_null_data = 1 << 6,   // pvData null, descriptor otherwise as the kind says
    Flag_long = 1 << 7,        // long-mark byte follows; Long_mark keeps Try_hundreds as given
};
inline constexpr uint8_t Long_mark = 0x4C;

// Structured roster: u8 four, u8 three, u8 count, u8 try, u8 seat-mode,
// u8 seat-arg, u8 n, then n participant bytes for positions 1..n:
//   four  = b % 53 - 1            three = b < 128 ? b % 51 : (int8)b
//   count = b < 160 ? four + max(three, 0) : b % 53 - 1
//   try   = (int8)b % 2 (unless Flag_long with Long_mark: (int8)b)
//   mark  = b < 80: 0 | b < 84: -b | b < 200: 1
//         | b < 250: pin to group (b - 200) % max(count, 1) + 1, units b % 10
//         | else: i16 that follows
//   seat-mode % 4: 0 equal to the marked count, 1 below it by 1 + arg % marked,
//                  2 above it by 1 + arg % 3, 3 the i16 that follows
// Structured dame lists: u8 n, then for participants 1..n: u8 k (< 128: an
// empty list, else (k - 128) % 19 entries), then each entry b:
//   b < 200: participant b + 1 | 200..253: 0 | 254: the i16 that follows | 255: 300

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool Done() const { return p_ >= end_; }
    uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
    uint16_t U16()
    {
        const uint16_t lo = U8();
        return uint16_t(lo | uint16_t(U8()) << 8);
    }
    int16_t I16() { return int16_t(U16()); }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Builds inputs for the seed corpus.
class Writer {
public:
    std::vector<uint8_t> bytes;
    Writer& U8(int v) { bytes.push_back(uint8_t(v)); return *this; }
    Writer& I16(int v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    Writer& Anser() { return U8(Op_anser); }
    // An op with a shape; the caller adds what the kind and flags need.
    Writer& Load(Op op, int kind, int flags = 0) { U8(op); return U8(kind | flags); }
    // A raw content of the given values.
    Writer& Raw(const std::vector<int16_t>& values)
    {
        I16(int(values.size()));
        for (int16_t v : values) I16(v);
        return *this;
    }
};

}  // namespace fuzz
