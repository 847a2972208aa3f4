// The libFuzzer harness: turns its input into roster and dame arrays of any
// length and shape (Fuzz_format.h), hands them to Sanka and Dame_hyo, calls
// Anser in between in whatever order the input says, and checks after every
// call what the library promises:
//   - a load of a good array stores its elements and traces them exactly;
//     a load of a bad one writes one note and nothing else, and Anser then
//     returns NULL until that table is loaded from a good array again;
//   - no load reads a byte outside the array's data block or descriptor
//     (each ends right before a page the process cannot read) or writes to
//     them (they are read-only during the call);
//   - every result array is a fresh 330-element VT_I2 vector, unlocked, that
//     satisfies Invariant_faults, and destroying it frees it.
// Native Linux only: it uses the stand-in's SAFEARRAY and mmap.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "host/Tavrix1.h"
#include "tests/robust/Fuzz_format.h"
#include "tests/support/Invariants.h"

namespace {

using namespace fuzz;

constexpr uint32_t Roster_needed = 207;
constexpr uint32_t Dame_needed = 3601;
constexpr int Max_dims = 5;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_draw: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A block of `usable` bytes directly followed by a page that may not be
// touched, so a read one byte past the block faults.
struct Arena {
    unsigned char* base = nullptr;
    size_t usable = 0;
    unsigned char* End() const { return base + usable; }
    void Protect(int prot) const
    {
        if (mprotect(base, usable, prot) != 0) Fail("mprotect failed");
    }
};

Arena Make_arena(size_t usable)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    usable = (usable + page - 1) / page * page;
    void* p = mmap(nullptr, usable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) Fail("mmap failed");
    Arena a{static_cast<unsigned char*>(p), usable};
    if (mprotect(a.End(), page, PROT_NONE) != 0) Fail("mprotect of the guard page failed");
    return a;
}

Arena& Data_arena()
{
    static Arena a = Make_arena(2 * Dame_needed + 16);
    return a;
}
Arena& Descriptor_arena()
{
    static Arena a = Make_arena(1);
    return a;
}

// The debugger channel as the harness hears it: a running FNV-1a hash of
// every message, each closed by \1, so that checking a load's 4,216
// messages costs no allocation; and the first message's beginning.
struct Trace_sum {
    uint64_t hash = 1469598103934665603ull;
    int messages = 0;
    void Bytes(const char* s, size_t n)
    {
        for (size_t i = 0; i < n; ++i) hash = (hash ^ uint8_t(s[i])) * 1099511628211ull;
    }
    void Text(const char* s) { Bytes(s, std::strlen(s)); }
    void Number(int64_t v)
    {
        char digits[24];
        char* end = digits + sizeof digits;
        char* p = end;
        uint64_t u = v < 0 ? uint64_t(-v) : uint64_t(v);
        do *--p = char('0' + u % 10); while ((u /= 10) != 0);
        if (v < 0) *--p = '-';
        Bytes(p, size_t(end - p));
    }
    void End()
    {
        Bytes("\x01", 1);
        ++messages;
    }
};
Trace_sum g_heard;
char g_first[96];

void Listen(void*, const char* message)
{
    if (g_heard.messages == 0) {
        std::strncpy(g_first, message, sizeof g_first - 1);
        g_first[sizeof g_first - 1] = '\0';
    }
    g_heard.Text(message);
    g_heard.End();
}

// What the harness believes the library holds.
struct Model {
    std::vector<int16_t> roster = std::vector<int16_t>(Roster_needed);
    std::vector<int16_t> dame = std::vector<int16_t>(Dame_needed);
    bool roster_refused = false;
    bool dame_refused = false;
};

struct Array_plan {
    bool null_ref = false, null_desc = false, null_data = false, misaligned = false, raw = false, long_ok = false;
    uint16_t dims = 1;
    uint32_t bounds[Max_dims] = {};
    int32_t lbound = 0;
    uint32_t element_size = 2;
    size_t backed_bytes = 0;  // bytes of data present at pvData

    // As the library must judge it: refused unless it can be read safely.
    bool Refused(uint32_t needed) const
    {
        if (null_ref || null_desc || dims == 0 || element_size != 2 || null_data) return true;
        uint64_t n = 1;
        for (int d = 0; d < dims; ++d) n = std::min<uint64_t>(n * bounds[d], needed);
        return n < needed;
    }
};

Array_plan Read_plan(Reader& in, uint32_t needed)
{
    Array_plan a;
    const uint8_t shape = in.U8();
    a.bounds[0] = needed;
    switch (shape & 7) {
    case Kind_good:
    case Kind_good_too: {
        const uint8_t extra = in.U8();
        a.bounds[0] = needed + (extra >= 128 ? extra - 128u : 0u);
        break;
    }
    case Kind_short: a.bounds[0] = in.U16() % needed; break;
    case Kind_null_ref: a.null_ref = true; break;
    case Kind_null_desc: a.null_desc = true; break;
    case Kind_no_dims: a.dims = 0; break;
    case Kind_element_size: {
        a.element_size = in.U8();
        if (a.element_size == 2) a.element_size = 1;
        break;
    }
    case Kind_more_dims:
        a.dims = uint16_t(2 + in.U8() % (Max_dims - 1));
        for (int d = 0; d < a.dims; ++d) a.bounds[d] = in.U8();
        break;
    }
    a.misaligned = shape & Flag_misaligned;
    a.raw = shape & Flag_raw;
    if (shape & Flag_lbound) a.lbound = in.I16();
    a.null_data = shape & Flag_null_data;
    if (shape & Flag_long) a.long_ok = in.U8() == Long_mark;

    // The data block the descriptor declares, but never more than the load
    // could need: a read past `needed` elements then faults too.
    uint64_t elements = a.dims == 0 ? needed : 1;
    for (int d = 0; d < a.dims; ++d) elements = std::min<uint64_t>(elements * a.bounds[d], needed);
    a.backed_bytes = size_t(std::min<uint64_t>(elements * a.element_size, 2 * uint64_t(needed)));
    return a;
}

int16_t Mark_from(Reader& in, uint8_t b, int count)
{
    if (b < 80) return 0;
    if (b < 84) return int16_t(-b);
    if (b < 200) return 1;
    if (b < 250) return int16_t(((b - 200) % std::max(count, 1) + 1) * 10 + b % 10);
    return in.I16();
}

void Structured_roster(Reader& in, std::vector<int16_t>& v, bool long_ok)
{
    const int four = in.U8() % 53 - 1;
    const uint8_t tb = in.U8();
    const int three = tb < 128 ? tb % 51 : int(int8_t(tb));
    const uint8_t cb = in.U8();
    const int count = cb < 160 ? four + std::max(three, 0) : cb % 53 - 1;
    const int8_t tries = int8_t(in.U8());
    const uint8_t seat_mode = in.U8() % 4, seat_arg = in.U8();
    const int n = std::min<int>(in.U8(), 200);
    int marked = 0;
    for (int p = 1; p <= n; ++p) {
        v[p] = Mark_from(in, in.U8(), count);
        marked += v[p] == 1 || (v[p] >= 10 && v[p] <= 509);
    }
    int seat_total = marked;
    if (seat_mode == 1) seat_total = marked - 1 - seat_arg % std::max(marked, 1);
    if (seat_mode == 2) seat_total = marked + 1 + seat_arg % 3;
    if (seat_mode == 3) seat_total = in.I16();
    v[201] = int16_t(long_ok ? tries : tries % 2);
    v[202] = int16_t(seat_total);
    v[203] = int16_t(four);
    v[204] = int16_t(three);
    v[205] = int16_t(count);
}

void Structured_dame(Reader& in, std::vector<int16_t>& v)
{
    const int n = std::min<int>(in.U8(), 200);
    for (int p = 1; p <= n; ++p) {
        const uint8_t k = in.U8();
        const int entries = k < 128 ? 0 : (k - 128) % 19;
        for (int c = 0; c < entries; ++c) {
            const uint8_t b = in.U8();
            int16_t e = 0;
            if (b < 200) e = int16_t(b + 1);
            else if (b == 254) e = in.I16();
            else if (b == 255) e = 300;
            v[18 * (p - 1) + c + 1] = e;
        }
    }
}

// One load: builds the array in the arenas, makes them read-only, calls the
// export, and checks what reached the debugger channel.
void Load(Reader& in, Op op, Model& m)
{
    const bool roster = op == Op_sanka;
    const uint32_t needed = roster ? Roster_needed : Dame_needed;
    const Array_plan plan = Read_plan(in, needed);

    // Content is read whatever the shape, so that changing a shape byte
    // does not shift the meaning of the rest of the input.
    std::vector<int16_t> values(needed);
    if (plan.raw) {
        const uint32_t count = std::min<uint32_t>(in.U16(), 2 * Dame_needed);
        for (uint32_t i = 0; i < count; ++i) {
            const int16_t x = in.I16();
            if (i < needed) values[i] = x;
        }
    } else if (roster) {
        Structured_roster(in, values, plan.long_ok);
    } else {
        Structured_dame(in, values);
    }
    // Runs stay short unless the input asked for a long one: an unseatable
    // roster with a large allowance runs the full 6 s.
    if (roster && !plan.long_ok && (values[201] < -1 || values[201] > 1)) values[201] = int16_t(values[201] % 2);

    Arena& data = Data_arena();
    Arena& desc = Descriptor_arena();
    data.Protect(PROT_READ | PROT_WRITE);
    desc.Protect(PROT_READ | PROT_WRITE);
    std::memset(data.base, 0xA5, data.usable);

    unsigned char* block = data.End() - plan.backed_bytes - (plan.misaligned ? 1 : 0);
    std::memcpy(block, values.data(), std::min(plan.backed_bytes, 2 * size_t(needed)));

    const int nbounds = std::max<int>(plan.dims, 1);
    const size_t desc_bytes = offsetof(SAFEARRAY, rgsabound) + sizeof(SAFEARRAYBOUND) * size_t(nbounds);
    auto* sa = reinterpret_cast<SAFEARRAY*>(desc.End() - desc_bytes);
    std::memset(sa, 0, desc_bytes);
    sa->cDims = plan.dims;
    sa->fFeatures = FADF_HAVEVARTYPE;
    sa->cbElements = plan.element_size;
    sa->pvData = plan.null_data ? nullptr : block;
    for (int d = 0; d < nbounds; ++d) {
        sa->rgsabound[d].cElements = plan.bounds[d];
        sa->rgsabound[d].lLbound = plan.lbound;
    }
    auto** ref = reinterpret_cast<SAFEARRAY**>(desc.base);
    *ref = plan.null_desc ? nullptr : sa;

    data.Protect(PROT_READ);
    desc.Protect(PROT_READ);
    g_heard = Trace_sum{};
    g_first[0] = '\0';
    if (roster) Sanka(plan.null_ref ? nullptr : ref);
    else Dame_hyo(plan.null_ref ? nullptr : ref);

    const char* name = roster ? "Sanka" : "Dame_hyo";
    if (plan.Refused(needed)) {
        (roster ? m.roster_refused : m.dame_refused) = true;
        const std::string prefix = std::string("Tavrix1: ") + name + " refused: ";
        if (g_heard.messages != 1 || std::strncmp(g_first, prefix.c_str(), prefix.size()) != 0)
            Fail(std::string(name) + " given a bad array sent " + std::to_string(g_heard.messages) +
                 " messages, not one refusal; the first: " + g_first);
        return;
    }
    // The trace of what was stored: the roster's header and entries, the
    // dame table's rows.
    Trace_sum expected;
    if (roster) {
        m.roster_refused = false;
        std::copy(values.begin(), values.begin() + Roster_needed, m.roster.begin());
        expected.Text("\x8E\x9F\x8C\xB3\x81\x47");
        expected.Number(plan.dims);
        expected.Text("\n");
        expected.End();
        expected.Text("\x97\x76\x91\x66\x90\x94\x81\x47");
        expected.Number(plan.bounds[0]);
        expected.Text("\n");
        expected.End();
        for (uint32_t j = 0; j < Roster_needed; ++j) {
            expected.Text("[");
            expected.Number(j);
            expected.Text("]");
            expected.Number(values[j]);
            expected.End();
            expected.Text("\n");
            expected.End();
        }
    } else {
        m.dame_refused = false;
        std::copy(values.begin() + 1, values.end(), m.dame.begin() + 1);
        for (uint32_t r = 0; r < 200; ++r) {
            for (uint32_t c = 0; c < 18; ++c) {
                expected.Number(values[18 * r + c + 1]);
                expected.Text(" ");
                expected.End();
            }
            expected.Text("\n");
            expected.End();
        }
    }
    if (g_heard.hash != expected.hash || g_heard.messages != expected.messages)
        Fail(std::string(name) + " sent a trace that differs from what it was given (" +
             std::to_string(g_heard.messages) + " messages, " + std::to_string(expected.messages) +
             " expected; first: " + g_first + ")");
}

double Now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double Attempt_allowance_ms()
{
    const char* s = std::getenv("TAVRIX_ATTEMPT_MS");
    return s ? std::atof(s) : 1000.0;
}

void Answer(const Model& m)
{
    const long live_before = Standin_live_arrays();
    g_heard = Trace_sum{};
    const double t0 = Now_ms();
    SAFEARRAY* result = Anser();
    const double elapsed = Now_ms() - t0;
    if (g_heard.messages != 0) Fail("Anser wrote to the debugger channel");
    if (m.roster_refused || m.dame_refused) {
        if (result != nullptr) Fail("Anser returned an array although the last load of a table was refused");
        return;
    }
    if (result == nullptr) Fail("Anser returned NULL after good loads");
    if (result->cDims != 1 || result->cbElements != 2 || result->rgsabound[0].cElements != 330 ||
        result->rgsabound[0].lLbound != 0 || result->cLocks != 0 || result->pvData == nullptr)
        Fail("the result array is not an unlocked one-dimensional 330-element VT_I2 array from 0");
    const Draw_result out = Result_from_host(static_cast<const int16_t*>(result->pvData));
    const std::string faults = Invariant_faults(Inputs_from_host(m.roster.data(), m.dame.data()), out,
                                                Draw_timing{elapsed, Attempt_allowance_ms()});
    if (!faults.empty()) Fail("the result breaks the invariants:\n" + faults);
    if (FAILED(SafeArrayDestroy(result))) Fail("the result array cannot be destroyed");
    if (Standin_live_arrays() != live_before) Fail("Anser left an array behind");
}

// Every input starts from the same library state: both tables loaded from
// good arrays of zeros, as right after loading.
void Reset(Model& m)
{
    static SAFEARRAY* zero_roster = SafeArrayCreateVector(VT_I2, 0, Roster_needed);
    static SAFEARRAY* zero_dame = SafeArrayCreateVector(VT_I2, 0, Dame_needed);
    Standin_listen(nullptr, nullptr);
    Sanka(&zero_roster);
    Dame_hyo(&zero_dame);
    Standin_listen(Listen, nullptr);
    m = Model{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Model model;
    Reset(model);
    Reader in(data, size);
    int ansers = 0;
    for (int ops = 0; ops < Max_ops && !in.Done(); ++ops) {
        const Op op = Op(in.U8() % 3);
        if (op == Op_anser) {
            if (ansers++ < Max_ansers) Answer(model);
        } else {
            Load(in, op, model);
        }
    }
    // Whatever came before, a draw can always follow.
    if (ansers < Max_ansers) Answer(model);
    return 0;
}
