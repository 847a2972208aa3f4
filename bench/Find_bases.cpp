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
// A multiplier shrinks the search: with --multiplier M (a unit of Z_q),
// --column-map and --fixed-map (permutations of the columns and of the fixed
// points, as comma lists), the map s(c, x) = (column_map[c], M x), s(f) =
// fixed_map[f], and each base is made of whole orbits of s: a group found
// brings in s(g), s(s(g)), ... until g comes back.  The search then picks
// one group per orbit, so a third or a quarter as many.
//
//   tavrix_find_bases Q COLUMNS FIXED BASES [--seed N] [--nodes N] [--seconds S]
//                     [--multiplier M] [--column-map LIST] [--fixed-map LIST]
//
// Prints the base as a C++ table for Design.cpp and exits 0; exits 1 when
// nothing turned up in the time (default 60 s), 2 on bad arguments.
// Found so: 28 = 9 x 3 + 1 in 0.2 s, 36 = 11 x 3 + 3 in a minute,
// 56 = 17 x 3 + 5 in 5 minutes; 40 = 13 x 3 + 1 not in 30 minutes without
// a multiplier (doc/maintainers.md lists the searches with one).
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
    int multiplier = 1;
    std::vector<int> column_map, fixed_map;  // identity when empty
    int moving() const { return q * columns; }
    int points() const { return moving() + fixed; }
    // The image of point a under the map the bases are made invariant by.
    int Map(int a) const
    {
        if (a >= moving()) {
            const int f = a - moving();
            return moving() + (fixed_map.empty() ? f : fixed_map[std::size_t(f)]);
        }
        const int c = a / q, x = a % q;
        return (column_map.empty() ? c : column_map[std::size_t(c)]) * q + int(long(multiplier) * x % q);
    }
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
    int partial = 0;  // points in the last group of a base when it is an image cut short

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

    // Adds the images s(g), s(s(g)), ... of group g (whose points and
    // classes are marked) to base b, up to the first that is g again.
    // Pre:  g is the last group of base b.
    // Post: true with every image's points taken and classes marked, each
    //   image a group of base b after g; false when an image meets a point
    //   taken or a class used (or g's orbit is not made of whole groups),
    //   with the images that fitted left in place for Drop_images.
    bool Add_images(int b, const std::array<int, 4>& g)
    {
        std::array<int, 4> image = g;
        for (int step = 0; step < 64; ++step) {
            std::array<int, 4> next;
            for (std::size_t j = 0; j < 4; ++j)
                next[j] = p.Map(image[j]);
            image = next;
            int same = 0;
            for (int x : image)
                same += x == g[0] || x == g[1] || x == g[2] || x == g[3];
            if (same == 4)
                return true;
            if (same)
                return false;  // an image sharing a point with g but not g
            std::array<int, 4> h{image[0], -1, -1, -1};
            if (taken[std::size_t(b)][std::size_t(h[0])])
                return false;
            taken[std::size_t(b)][std::size_t(h[0])] = 1;
            int n = 1;
            while (n < 4 && !taken[std::size_t(b)][std::size_t(image[std::size_t(n)])] &&
                   Try_add(h, n, image[std::size_t(n)]))
                taken[std::size_t(b)][std::size_t(image[std::size_t(n++)])] = 1;
            groups[std::size_t(b)].push_back(h);
            if (n < 4) {
                partial = n;  // the last image holds n points so far
                return false;
            }
        }
        return false;
    }

    // Undoes Add_images: removes base b's groups from `keep` on, freeing
    // their points and classes.
    void Drop_images(int b, std::size_t keep)
    {
        auto& base = groups[std::size_t(b)];
        while (base.size() > keep) {
            std::array<int, 4>& h = base.back();
            const int n = partial ? partial : 4;
            partial = 0;
            for (int j = n - 1; j >= 1; --j)
                Remove(h, j);
            for (int j = 0; j < n; ++j)
                taken[std::size_t(b)][std::size_t(h[std::size_t(j)])] = 0;
            base.pop_back();
        }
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
            const std::size_t had = groups[std::size_t(b)].size();
            groups[std::size_t(b)].push_back(g);
            if (Add_images(b, g) && Fill(b))
                return true;
            Drop_images(b, had + 1);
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
    std::fprintf(stderr, "usage: tavrix_find_bases Q COLUMNS FIXED BASES [--seed N] [--nodes N] [--seconds S]\n"
                         "                         [--multiplier M] [--column-map LIST] [--fixed-map LIST]\n");
    return 2;
}

// "2,0,1" as {2, 0, 1}; a stray character makes an entry -1.
std::vector<int> List_of(const char* text)
{
    std::vector<int> list;
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const long v = std::strtol(at, &end, 10);
        list.push_back(end == at ? -1 : int(v));
        at = end == at ? at + 1 : end;
        if (*at == ',')
            ++at;
    }
    return list;
}

// Empty (the identity) or each of 0 .. n-1 once.
bool Is_permutation(const std::vector<int>& list, int n)
{
    if (list.empty())
        return true;
    std::vector<char> seen(std::size_t(n), 0);
    for (int v : list) {
        if (v < 0 || v >= n || seen[std::size_t(v)])
            return false;
        seen[std::size_t(v)] = 1;
    }
    return int(list.size()) == n;
}

int Gcd(int a, int b) { return b ? Gcd(b, a % b) : a; }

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
        else if (!std::strcmp(argv[k], "--multiplier") && k + 1 < argc) s.p.multiplier = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--column-map") && k + 1 < argc) s.p.column_map = List_of(argv[++k]);
        else if (!std::strcmp(argv[k], "--fixed-map") && k + 1 < argc) s.p.fixed_map = List_of(argv[++k]);
        else return Usage();
    }
    const Problem& p = s.p;
    if (p.q < 2 || p.columns < 1 || p.fixed < 0 || p.bases < 1 || p.bases > 8 || p.points() % 4 != 0 ||
        p.points() > 200 || p.fixed > p.points() / 4 || !Is_permutation(p.column_map, p.columns) ||
        !Is_permutation(p.fixed_map, p.fixed) || p.multiplier < 1 || p.multiplier >= p.q || Gcd(p.multiplier, p.q) != 1)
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
        std::printf("// invariant under x -> %d x", p.multiplier);
        for (std::size_t c = 0; c < p.column_map.size(); ++c)
            std::printf("%s%zu -> %d", c ? ", " : ", columns ", c, p.column_map[c]);
        for (std::size_t f = 0; f < p.fixed_map.size(); ++f)
            std::printf("%s%zu -> %d", f ? ", " : ", fixed points ", f, p.fixed_map[f]);
        std::printf("\n");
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
