// Finds the base rounds of schedule/Design.cpp's developed designs: people
// (c, x), c a column 0..k-1 and x in Z_q, numbered c * q + x, then f fixed
// points q * k .. q * k + f - 1, in groups of four.  A base round becomes q
// rounds by adding i to every x (fixed points stay put), and B bases give
// q * B rounds in which no pair meets twice when, over all base groups:
//   - no (c, c', x' - x) comes up twice, counting (c', c, x - x') as the same
//     one, nor two of one column differing by q / 2;
//   - no fixed point meets one column twice;
//   - no two fixed points share a group.
// A randomised depth-first search, restarted after a number of nodes, with
// each found base checked by developing it and counting every meeting.
//
//   tavrix_find_bases Q COLUMNS FIXED BASES [--seed N] [--nodes N] [--seconds S]
//
// Prints the base as a C++ table for Design.cpp and exits 0; exits 1 when
// nothing turned up in the time (default 60 s), 2 on bad arguments.
// Found so: 28 = 9 x 3 + 1 in 0.2 s, 36 = 11 x 3 + 3 in a minute,
// 56 = 17 x 3 + 5 in 5 minutes; 40 = 13 x 3 + 1 not in 30 minutes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Problem {
    int q, columns, fixed, bases;
    int moving() const { return q * columns; }
    int points() const { return moving() + fixed; }
};

// The search's state: what is taken in each base, which difference classes
// are used, and the groups so far.
struct Search {
    Problem p;
    std::vector<char> pure;                // column * q + class: a difference within a column
    std::vector<char> mixed;               // (c * columns + c') * q + delta, c < c'
    std::vector<char> fixed_meets;         // fixed * columns + column
    std::vector<std::vector<char>> taken;  // per base, per point
    std::vector<std::vector<std::array<int, 4>>> groups;
    std::vector<int> order;  // the points in the order tried; fixed points first
    long nodes = 0, node_limit = 0;

    // The class a pair uses, or nullptr where the pair may never share a group.
    char* Class_of(int a, int b)
    {
        const int m = p.moving();
        if (a >= m && b >= m)
            return nullptr;
        if (a >= m || b >= m) {
            const int f = (a >= m ? a : b) - m, other = a >= m ? b : a;
            return &fixed_meets[std::size_t(f * p.columns + other / p.q)];
        }
        int ca = a / p.q, xa = a % p.q, cb = b / p.q, xb = b % p.q;
        if (ca == cb) {
            const int d = ((xb - xa) % p.q + p.q) % p.q, cls = std::min(d, p.q - d);
            if (2 * cls == p.q)
                return nullptr;
            return &pure[std::size_t(ca * p.q + cls)];
        }
        if (ca > cb)
            std::swap(ca, cb), std::swap(xa, xb);
        return &mixed[std::size_t((ca * p.columns + cb) * p.q + ((xb - xa) % p.q + p.q) % p.q)];
    }

    // Adds point x to group g of base b if no class it needs is used; true
    // then, with the classes marked.
    bool Try_add(std::array<int, 4>& g, int n, int x)
    {
        char* used[3];
        for (int j = 0; j < n; ++j) {
            used[j] = Class_of(g[std::size_t(j)], x);
            if (!used[j] || *used[j])
                return false;
            for (int k = 0; k < j; ++k)
                if (used[k] == used[j])
                    return false;  // one class twice within the group
        }
        for (int j = 0; j < n; ++j)
            *used[j] = 1;
        g[std::size_t(n)] = x;
        return true;
    }

    void Remove(std::array<int, 4>& g, int n)
    {
        for (int j = 0; j < n; ++j)
            *Class_of(g[std::size_t(j)], g[std::size_t(n)]) = 0;
    }

    // Fills base b's groups from the first untaken point in `order`; true
    // once every base is full.
    bool Fill(int b)
    {
        if (b == p.bases)
            return true;
        int first = 0;
        while (first < p.points() && taken[std::size_t(b)][std::size_t(order[std::size_t(first)])])
            ++first;
        if (first == p.points())
            return Fill(b + 1);
        std::array<int, 4> g{order[std::size_t(first)], -1, -1, -1};
        taken[std::size_t(b)][std::size_t(g[0])] = 1;
        const bool found = Extend(b, g, 1, first + 1);
        taken[std::size_t(b)][std::size_t(g[0])] = 0;
        return found;
    }

    bool Extend(int b, std::array<int, 4>& g, int n, int from)
    {
        if (++nodes > node_limit)
            return false;
        if (n == 4) {
            groups[std::size_t(b)].push_back(g);
            if (Fill(b))
                return true;
            groups[std::size_t(b)].pop_back();
            return false;
        }
        for (int s = from; s < p.points(); ++s) {
            const int x = order[std::size_t(s)];
            if (taken[std::size_t(b)][std::size_t(x)] || !Try_add(g, n, x))
                continue;
            taken[std::size_t(b)][std::size_t(x)] = 1;
            if (Extend(b, g, n + 1, s + 1))
                return true;
            taken[std::size_t(b)][std::size_t(x)] = 0;
            Remove(g, n);
        }
        return false;
    }

    void Reset(std::mt19937& rng)
    {
        pure.assign(std::size_t(p.columns * p.q), 0);
        mixed.assign(std::size_t(p.columns * p.columns * p.q), 0);
        fixed_meets.assign(std::size_t(p.fixed * p.columns), 0);
        taken.assign(std::size_t(p.bases), std::vector<char>(std::size_t(p.points()), 0));
        groups.assign(std::size_t(p.bases), {});
        order.clear();
        for (int f = 0; f < p.fixed; ++f)
            order.push_back(p.moving() + f);
        for (int x = 0; x < p.moving(); ++x)
            order.push_back(x);
        std::shuffle(order.begin() + p.fixed, order.end(), rng);
        nodes = 0;
    }
};

// Develops the bases and counts every meeting: true when each developed
// round seats everyone once and no pair meets twice.
bool Check(const Search& s)
{
    const Problem& p = s.p;
    const int n = p.points();
    std::vector<int> met(std::size_t(n * n), 0);
    for (const auto& base : s.groups)
        for (int i = 0; i < p.q; ++i) {
            std::vector<int> seen(std::size_t(n), 0);
            for (const auto& g : base) {
                int at[4];
                for (int j = 0; j < 4; ++j) {
                    const int x = g[std::size_t(j)];
                    at[j] = x >= p.moving() ? x : x / p.q * p.q + (x % p.q + i) % p.q;
                    seen[std::size_t(at[j])] += 1;
                }
                for (int a = 0; a < 4; ++a)
                    for (int b = a + 1; b < 4; ++b)
                        if (++met[std::size_t(at[a] * n + at[b])] > 1 || ++met[std::size_t(at[b] * n + at[a])] > 1)
                            return false;
            }
            for (int x = 0; x < n; ++x)
                if (seen[std::size_t(x)] != 1)
                    return false;
        }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: tavrix_find_bases Q COLUMNS FIXED BASES [--seed N] [--nodes N] [--seconds S]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return Usage();
    Search s;
    s.p = Problem{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    unsigned seed = 1;
    long node_limit = 300000;
    double seconds = 60;
    for (int k = 5; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--seed") && k + 1 < argc) seed = unsigned(std::atol(argv[++k]));
        else if (!std::strcmp(argv[k], "--nodes") && k + 1 < argc) node_limit = std::atol(argv[++k]);
        else if (!std::strcmp(argv[k], "--seconds") && k + 1 < argc) seconds = std::atof(argv[++k]);
        else return Usage();
    }
    const Problem& p = s.p;
    if (p.q < 2 || p.columns < 1 || p.fixed < 0 || p.bases < 1 || p.bases > 8 || p.points() % 4 != 0 ||
        p.points() > 200 || p.fixed > p.points() / 4)
        return Usage();
    s.node_limit = node_limit;
    std::mt19937 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    for (long tries = 1;; ++tries) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent > seconds) {
            std::printf("none: %d people (q = %d, %d columns, %d fixed, %d bases) after %ld tries, %.0f s\n",
                        p.points(), p.q, p.columns, p.fixed, p.bases, tries - 1, spent);
            return 1;
        }
        s.Reset(rng);
        if (!s.Fill(0))
            continue;
        if (!Check(s)) {
            std::printf("a base that fails its check: a fault in this program\n");
            return 3;
        }
        std::printf("// %d people: q = %d, %d columns, %d fixed, %d bases: %d rounds (try %ld, %.1f s)\n",
                    p.points(), p.q, p.columns, p.fixed, p.bases, p.q * p.bases, tries, spent);
        std::printf("constexpr uint8_t Base%d[][4] = {", p.points());
        std::string sep;
        for (const auto& base : s.groups)
            for (const auto& g : base) {
                std::printf("%s{%d, %d, %d, %d}", sep.c_str(), g[0], g[1], g[2], g[3]);
                sep = ", ";
            }
        std::printf("};\n");
        return 0;
    }
}
