#include "bench/Baseline.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

int32_t Roster[207];
int32_t Dame[200][18];
int32_t Groups[50][6];
int32_t Status;

int32_t Element(SAFEARRAY* sa, int i) { return static_cast<const int16_t*>(sa->pvData)[i]; }

void Send(const char* text) { OutputDebugStringA(text); }

uint32_t Milliseconds()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int Pick_start_group(int lo, int hi)
{
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(generator);
}

bool Dame_check(int p, int a, int b, int c)
{
    for (int k = 0; k < 18; ++k) {
        const int e = Dame[p - 1][k];
        if (e == a || e == b || e == c) return true;
    }
    return false;
}

int Or_300(int seat) { return seat == 0 ? 300 : seat; }

}  // namespace

void Baseline_sanka(SAFEARRAY** roster)
{
    SAFEARRAY* sa = *roster;
    char text[64];
    std::snprintf(text, sizeof text, "\x8e\x9f\x8c\xb3\x81\x47%u\n", unsigned(sa->cDims));
    Send(text);
    std::snprintf(text, sizeof text, "\x97\x76\x91\x66\x90\x94\x81\x47%u\n", unsigned(sa->rgsabound[0].cElements));
    Send(text);
    for (int j = 0; j < 207; ++j) Roster[j] = Element(sa, j);
    for (int j = 0; j < 207; ++j) {
        std::snprintf(text, sizeof text, "[%d]%d", j, int(Roster[j]));
        Send(text);
        Send("\n");
    }
}

void Baseline_dame_hyo(SAFEARRAY** dame)
{
    SAFEARRAY* sa = *dame;
    char text[32];
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 18; ++c) Dame[r][c] = Element(sa, 18 * r + c + 1);
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 18; ++c) {
            std::snprintf(text, sizeof text, "%d ", int(Dame[r][c]));
            Send(text);
        }
        Send("\n");
    }
}

int32_t Baseline_run(long* attempts)
{
    const int try_hundreds = Roster[201], seat_total = Roster[202], four = Roster[203], three = Roster[204],
              count = Roster[205];
    double failed = 0;
    const uint32_t start_tick = Milliseconds();
    *attempts = 0;
    for (;;) {
        ++*attempts;
        Status = 0;
        int to_seat = seat_total;
        for (auto& row : Groups)
            for (auto& f : row) f = 0;
        for (int r = 0; r < four; ++r) Groups[r][4] = 4;
        if (three > 0)
            for (int r = four; r < count; ++r) { Groups[r][4] = 3; Groups[r][5] = 1; }
        for (int p = 1; p <= 200; ++p) {
            if (Roster[p] <= 1) continue;
            int* row = Groups[Roster[p] / 10 - 1];
            row[4 - row[4] - row[5]] = p;
            row[4] -= 1;
            if (--to_seat == 0) { Status = 77; break; }
        }
        int p = 1;
        while (p <= 200 && to_seat > 0 && Status != 88) {
            while (p <= 200 && Roster[p] != 1) ++p;
            if (p > 200) break;
            const int start = Pick_start_group(0, count - 1);
            int i = start;
            Status = 0;
            while (Status < 55 && to_seat > 0) {
                int* row = Groups[i];
                if (row[4] > 0 && !Dame_check(p, Or_300(row[0]), Or_300(row[1]), Or_300(row[2]))) {
                    row[4 - row[4] - row[5]] = p;
                    row[4] -= 1;
                    --to_seat;
                    Status = 66;
                    ++p;
                } else {
                    i = (i + 1) % count;
                    if (i == start) Status = 88;
                }
            }
        }
        if (to_seat < 1) return Status = 77;
        failed += 1;
        if (failed > try_hundreds * 100) return Status = 99;
        if (Milliseconds() - start_tick > 6000) return Status = 6000;
    }
}
