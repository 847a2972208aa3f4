// Writes the seed corpus: in-model draws and every kind of odd array, in
// the fuzzer's input format.  tests/robust/corpus/seed-* is its output;
// run it again after a change of Fuzz_format.h:
//   out/robust/linux/robust_fuzz_seeds tests/robust/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "tests/robust/Fuzz_format.h"

namespace {

using namespace fuzz;

// Structured roster bytes: four, three, count byte, tries, seat mode and
// argument, then one byte per participant from position 1.
Writer& Roster(Writer& w, int shape_flags, int four, int three, int count_byte, int tries, int seat_mode,
               int seat_arg, const std::vector<uint8_t>& marks, int kind = Kind_good, int extra = 0)
{
    w.Load(Op_sanka, kind, shape_flags);
    if (kind == Kind_good || kind == Kind_good_too) w.U8(extra);
    w.U8(four + 1).U8(three).U8(count_byte).U8(tries).U8(seat_mode).U8(seat_arg).U8(int(marks.size()));
    for (uint8_t m : marks) w.U8(m);
    return w;
}

// Structured dame lists: for participants 1..n, their entries (b < 200
// names participant b + 1, 255 is 300, 200 an empty entry).
Writer& Dame(Writer& w, int shape_flags, const std::vector<std::vector<uint8_t>>& lists, int kind = Kind_good)
{
    w.Load(Op_dame, kind, shape_flags);
    if (kind == Kind_good || kind == Kind_good_too) w.U8(0);
    w.U8(int(lists.size()));
    for (const auto& l : lists) {
        w.U8(l.empty() ? 0 : 128 + int(l.size()));
        for (uint8_t e : l) w.U8(e);
    }
    return w;
}

std::vector<uint8_t> Lot(int n) { return std::vector<uint8_t>(size_t(n), 100); }
constexpr uint8_t Absent = 0;
uint8_t Pin(int group_index) { return uint8_t(200 + group_index); }  // group index + 1, units 0..9 from the byte

struct Seed {
    std::string name;
    Writer w;
};

std::vector<Seed> Seeds()
{
    std::vector<Seed> s;
    auto add = [&](const char* name, Writer w) { s.push_back({name, std::move(w)}); };

    add("seed-nothing-loaded", Writer{}.Anser());
    {
        // A club night: 13 groups, 49 by lot, a few pins, some dame lists.
        std::vector<uint8_t> marks = Lot(49);
        marks[3] = Pin(0);
        marks[6] = Pin(1);
        marks[9] = Pin(12);
        Writer w;
        Roster(w, 0, 10, 3, 0, 1, 0, 0, marks);
        Dame(w, 0, {{1}, {0}, {}, {9, 10, 11}, {}, {200, 4, 200}});
        add("seed-club-night", w.Anser().Anser());
    }
    add("seed-all-200-in-50-fours", [] {
        Writer w;
        Roster(w, 0, 50, 0, 0, 1, 0, 0, Lot(200));
        return w.Anser();
    }());
    add("seed-seat-total-below", [] {
        Writer w;
        Roster(w, 0, 4, 2, 0, 0, 1, 5, Lot(20));
        return w.Anser();
    }());
    add("seed-seat-total-above", [] {
        Writer w;
        Roster(w, 0, 3, 1, 0, 0, 2, 0, Lot(10));
        return w.Anser();
    }());
    add("seed-pins-only-seat-total-zero", [] {
        Writer w;
        Roster(w, 0, 1, 0, 0, 0, 3, 0, {Absent, Absent, Absent, Pin(0), Absent, Absent, Pin(0), Absent, Pin(0), 100});
        return w.I16(0).Anser();
    }());
    add("seed-dame-300-and-tight", [] {
        Writer w;
        Roster(w, 0, 2, 0, 0, 1, 0, 0, Lot(8));
        Dame(w, 0, {{255}, {0}, {0, 1}, {0, 1, 2}, {255, 3}, {}, {}, {6}});
        return w.Anser().Anser();
    }());
    add("seed-fours-and-threes", [] {
        Writer w;
        Roster(w, 0, 2, 7, 0, 1, 0, 0, Lot(17));
        return w.Anser();
    }());
    add("seed-four-rows-beyond-search", [] {
        Writer w;
        Roster(w, 0, 3, 0, 159 + 2 + 1, 0, 0, 0, {Pin(2), Pin(2), 100, 100});  // count 2
        return w.Anser();
    }());
    add("seed-unseatable-allowance-spent", [] {
        Writer w;
        Roster(w, 0, 1, 0, 0, 1, 0, 0, Lot(5));
        return w.Anser();
    }());
    add("seed-long-mark-three-hundred-attempts", [] {
        Writer w;
        Roster(w, Flag_long, 1, 0, 0, 3, 0, 0, Lot(5));  // long-mark byte is not Long_mark here: held to 1
        return w.Anser();
    }());
    add("seed-lower-bound-and-extra-elements", [] {
        Writer w;
        w.Load(Op_sanka, Kind_good, Flag_lbound).U8(128 + 93).I16(1);
        w.U8(5).U8(0).U8(0).U8(1).U8(0).U8(0).U8(12);
        for (int i = 0; i < 12; ++i) w.U8(100);
        w.Load(Op_dame, Kind_good, Flag_lbound | Flag_misaligned).U8(200).I16(-5).U8(2).U8(129).U8(1).U8(129).U8(0);
        return w.Anser();
    }());
    add("seed-raw-roster", [] {
        // Participants 4, 7 and 9 pinned by marks 10, 12 and 19 to the one group.
        std::vector<int16_t> r(207);
        r[4] = 10, r[7] = 12, r[9] = 19, r[3] = 1;
        r[203] = 1, r[205] = 1;
        Writer w;
        w.Load(Op_sanka, Kind_good, Flag_raw).U8(0).Raw(r);
        return w.Anser();
    }());
    add("seed-raw-extremes", [] {
        std::vector<int16_t> r(207, -32768);
        for (int i = 0; i < 207; i += 2) r[size_t(i)] = 32767;
        std::vector<int16_t> d(3601, 32767);
        Writer w;
        w.Load(Op_sanka, Kind_good, Flag_raw).U8(0).Raw(r);
        w.Load(Op_dame, Kind_good, Flag_raw).U8(0).Raw(d);
        return w.Anser();
    }());

    // Odd arrays, each for both loads, then a draw (NULL), then a good load
    // and a draw again.
    struct Odd {
        const char* name;
        int kind, flags;
        std::vector<int> extra;  // bytes after the shape
    };
    const Odd odd[] = {
        {"null-reference", Kind_null_ref, 0, {}},
        {"null-descriptor", Kind_null_desc, 0, {}},
        {"no-dimension", Kind_no_dims, 0, {}},
        {"four-byte-elements", Kind_element_size, 0, {4}},
        {"one-byte-elements", Kind_element_size, 0, {1}},
        {"zero-byte-elements", Kind_element_size, 0, {0}},
        {"null-data", Kind_good, Flag_null_data, {0}},
        {"one-short", Kind_short, 0, {}},
        {"empty", Kind_short, 0, {0, 0}},
        {"two-dims-enough", Kind_more_dims, 0, {0, 61, 61}},
        {"two-dims-too-few", Kind_more_dims, 0, {0, 14, 14}},
        {"three-dims-with-a-zero", Kind_more_dims, 0, {1, 200, 0, 200}},
        {"five-dims-enough", Kind_more_dims, 0, {3, 6, 6, 6, 6, 6}},
        {"short-misaligned-lbound", Kind_short, Flag_misaligned | Flag_lbound, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Odd& o : odd) {
        for (Op op : {Op_sanka, Op_dame}) {
            Writer w;
            Roster(w, 0, 2, 0, 0, 1, 0, 0, Lot(8));
            w.Load(op, o.kind, o.flags);
            std::vector<int> extra = o.extra;
            // The one-short case needs one fewer than the load needs.
            if (o.kind == Kind_short && extra.empty()) extra = op == Op_sanka ? std::vector<int>{206, 0}
                                                                              : std::vector<int>{0x10, 0x0E};
            for (int b : extra) w.U8(b);
            // Structured content that describes nothing.
            for (int i = 0; i < (op == Op_sanka ? 7 : 1); ++i) w.U8(0);
            w.Anser();
            if (op == Op_sanka) Roster(w, 0, 2, 0, 0, 1, 0, 0, Lot(8));
            else Dame(w, 0, {{1}});
            w.Anser();
            add((std::string("seed-odd-") + o.name + (op == Op_sanka ? "-roster" : "-dame")).c_str(), w);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : Seeds()) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(seed.w.bytes.data(), 1, seed.w.bytes.size(), f) != seed.w.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
